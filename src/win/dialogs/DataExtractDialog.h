// DataExtractDialog: the modeless "Tavrel Data Extraction" dialog (template 9500), a thin window
// over DataExtractModel. It renders the model's state (sending the controls only what changed),
// turns control events and the keys of the prefix and suffix boxes into model commands, and
// carries out the effects that are its own: the focus, the beep, hiding, the documentation
// pages and the extraction itself (runExtraction over the panel's documents and record types).
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open() and
// then shown and hidden. The prefix, suffix and template-name boxes are subclassed once, with
// the window (comctl32's SetWindowSubclass; the subclass goes with the control).
#pragma once

#include <windows.h>

#include <optional>

#include "extraction/DataExtractModel.h"
#include "viewer/ViewerHub.h"
#include "win/framework/NppHost.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class DataExtractDialog : public StaticDialog {
public:
    DataExtractDialog(NppHost& host, ViewerHub& hub) : host_(host), hub_(hub) {}

    // showDataExtractionDialog: nothing when the current document has no file type; otherwise
    // the show sequence and the dialog set up for the document's file type.
    void open();
    void hide() { apply(model_.close()); }
    // The File Type Metadata Editor saved: an open dialog follows the new names.
    void fileTypesSaved(const FileTypeRenames& renames) { apply(model_.fileTypesSaved(renames, fileTypeInfo())); }
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const DataExtractModel::State& state() const { return model_.state(); }

private:
    void setUpControls();
    DataExtractModel::FileTypeInfo fileTypeInfo() const;
    void apply(const DataExtractModel::Effects& effects);
    void render(const DataExtractModel::State& state);
    void renderRow(const DataExtractModel::State& state, const DataExtractModel::State* last, int row);
    void renderButtons(const DataExtractModel::State& state);
    void renderTemplates(const DataExtractModel::State& state, const DataExtractModel::State* last);
    void moveMarker(int row);
    void focusCurrent();
    void runExtraction(const std::vector<LineItem>& items);
    INT_PTR onCommand(int control, int code, HWND from);
    void onEditChanged(int control);
    void onFocus(int control);
    // The subclassed boxes: true when the key or text was taken (the control does not see it).
    bool onBoxKey(int control, UINT message, WPARAM key);
    bool onNameInput(UINT message, WPARAM character);
    static LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);

    NppHost& host_;
    ViewerHub& hub_;
    WinEditorServices services_;
    DataExtractModel model_{services_};
    std::optional<DataExtractModel::State> rendered_;
    bool rendering_ = false;
    bool swallowChar_ = false;
    bool setUp_ = false;
};
