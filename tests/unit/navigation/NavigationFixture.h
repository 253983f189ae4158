// A file type for the navigation tests: Person (P...) with the labels Id, Name, Code; Bare
// (B...) without labels; delimiter "|"; theme Four of the golden configuration.
#pragma once

#include "viewer/ViewerTestSupport.h"

class NavigationFixture : public ViewerFixture {
protected:
    void SetUp() override {
        useGoldenConfiguration();
        writeUser(ConfigFile::Viewer,
                  "[Base]\nFileTypes=FT001_PEOPLE\n\n"
                  "[FT001_PEOPLE]\nFileLabel=People\nDelimiter=|\nFileTheme=Four\n"
                  "RecordTypes=REC001,REC002,REC003\n"
                  "REC001_Label=Person\nREC001_Marker=^P\nREC001_FieldLabels=Id,Name,Code\n"
                  "REC002_Label=Bare\nREC002_Marker=^B\n"
                  "REC003_Label=Entry\nREC003_Marker=^[0-9]\nREC003_FieldLabels=Id,Name,Code\n");
        showPanel();
    }
    // Opens text as a People document and visualizes it.
    MemoryDocument& view(std::string_view text) {
        MemoryDocument& doc = open("/data/people" + std::to_string(++documents_) + ".txt", text);
        hub_.visualizeDocument("FT001_PEOPLE", false, false, true);
        return doc;
    }
    // The caret moves; the editor's update notification refreshes the view.
    void caretTo(MemoryDocument::Position pos) {
        document().editor().gotoPos(pos);
        settle();
    }
    void settle() { hub_.onUpdateUI(host_.currentView(), sci::SC_UPDATE_SELECTION); }

private:
    int documents_ = 0;
};
