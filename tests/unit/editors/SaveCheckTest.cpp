// The check before every save: the editors' saves go through the checker of tavrel check; a
// problem the save would add is refused with the entry at fault selected, one the file had
// already is named and saved over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "config/TextConvert.h"
#include "editors/FileTypeEditorModel.h"
#include "editors/FoldStructEditorModel.h"
#include "editors/SaveCheck.h"
#include "editors/ThemeEditorModel.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

namespace {

// Both file types name the theme Ocean and both have a REC001, so a search for a REC001 key has to
// include its value to hit the right section.
const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_P,FT002_Q\r\n\r\n"
    "[FT001_P]\r\nFileLabel=P\r\nDelimiter=|\r\nFileTheme=Ocean\r\nRecordTypes=REC001,REC002\r\nREC001_Label=H\r\n"
    "REC001_Marker=^H\r\nREC002_Label=D\r\nREC002_Marker=^D\r\n\r\n"
    "[FT002_Q]\r\nFileLabel=Q\r\nDelimiter=,\r\nFileTheme=Ocean\r\nRecordTypes=REC001\r\nREC001_Label=Q1\r\n"
    "REC001_Marker=^Q\r\n";
// No file type names Sand, so a test can relabel it without causing a missing-theme problem that
// would blur the one it looks for.
const char* const kThemes =
    "[Base]\r\nThemes=Ocean,Sand\r\n\r\n[Ocean]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=112233 445566 00\r\n\r\n"
    "[Sand]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=C0FFEE 000000 00\r\n";
// Each structure has one block on REC001. Cloning a block is enough to list a header record type
// twice.
const char* const kFoldStructs =
    "[Base]\r\nFoldStructCount=2\r\n\r\n"
    "[FS001]\r\nFileType=FT001_P\r\nFileLabel=P\r\nFoldLevelAuto=Y\r\nHeaderRecords=REC001\r\nREC001_Priority=1\r\n"
    "REC001_Recursive=N\r\nREC001_EndRecords=\r\n\r\n"
    "[FS002]\r\nFileType=FT002_Q\r\nFileLabel=Q\r\nFoldLevelAuto=N\r\nHeaderRecords=REC001\r\nREC001_Priority=1\r\n"
    "REC001_Recursive=N\r\nREC001_EndRecords=\r\n";
const StyleValue kHost{0xFFFFFF, 0x000000, 0, 0};

// A complete set of configuration files in memory. The check looks across files, for example from
// a file type to its theme, so all five are given a text even where a test edits just one.
struct Files {
    MemoryConfigFiles files;
    ScriptedServices services;
    Files() {
        files.setPrimary(ConfigFile::Viewer, kViewer);
        files.setPrimary(ConfigFile::Themes, kThemes);
        files.setPrimary(ConfigFile::FoldStructs, kFoldStructs);
        files.setPrimary(ConfigFile::FieldTypes, "[Styles]\r\n");
        files.setPrimary(ConfigFile::Extracts, "");
    }
    // The texts of the messages alone, without confirmations or other calls, so a count of one
    // means that the person was told once.
    std::vector<std::wstring> messages() const {
        std::vector<std::wstring> list;
        for (const auto& call : services.calls)
            if (call.kind == ScriptedServices::Kind::Message) list.push_back(call.text);
        return list;
    }
};

}  // namespace

TEST(SaveCheck, ASaveThatWouldAddAProblemIsRefusedWithTheProblemNamedAndItsEntrySelected) {
    struct Case {
        const char* name;
        ConfigFile file;
        // Returns whether the file was written, so one loop can judge editors whose save functions
        // have different results.
        std::function<bool(Files&)> edit;  // the edits, then the save; true when written
        std::wstring named;                // in the refusal
        std::function<bool(Files&)> selected;
    };
    // The selections are checked on models kept alive by the cases themselves.
    struct Editors {
        // Members are built in declaration order: f has to come first because the models are given
        // its services and files, and foldButtons has to come before folds, which takes it.
        explicit Editors(Files& files) : f(files) {}
        Files& f;
        ConfigFileButtons themeButtons{ExchangeKind::Themes};
        ConfigFileButtons foldButtons{ExchangeKind::FoldStructs};
        FileTypeEditorModel fileTypes{f.services, f.files};
        ThemeEditorModel themes{f.services, f.files, kHost};
        FoldStructEditorModel folds{f.services, f.files, foldButtons};
    };
    // Declared before the cases because their functions capture it by reference. The loop fills it
    // anew each time, so a function works on the editors of its own case.
    std::unique_ptr<Editors> editors;
    const Case cases[] = {
        {"a cloned block: two blocks on one header record type", ConfigFile::FoldStructs,
         [&](Files&) {
             // Orders of steps matter here: the clone is added to structure 0 and becomes its
             // block 1. The save would then write HeaderRecords=REC001,REC001.
             editors->folds.open();
             editors->folds.selectStruct(0);
             editors->folds.cloneBlock();
             return editors->folds.save().saved;
         },
         L"HeaderRecords: lists REC001 twice",
         [&](Files&) { return editors->folds.state().structs.selected == 0 && editors->folds.state().blocks.selected == 1; }},
        {"a theme labelled base", ConfigFile::Themes,
         [&](Files&) {
             editors->themes.open();
             editors->themes.selectTheme(1);
             // The label differs from Base in case alone, which shows that the comparison with the
             // [Base] section ignores case.
             editors->themes.typeLabel(L"bASE");
             return editors->themes.save(editors->themeButtons, kHost).saved;
         },
         L"which is the [Base] section itself", nullptr},
        {"a theme labelled in quotes", ConfigFile::Themes,
         [&](Files&) {
             editors->themes.open();
             editors->themes.selectTheme(1);
             editors->themes.typeLabel(L"\"Sand\"");
             return editors->themes.save(editors->themeButtons, kHost).saved;
         },
         L"in quotes", nullptr},
        {"a record type with an empty marker", ConfigFile::Viewer,
         [&](Files&) {
             editors->fileTypes.open();
             editors->fileTypes.selectFileType(1);
             editors->fileTypes.selectFileType(0);
             editors->fileTypes.selectRecordType(1);
             // Both sources of the marker are cleared. With one of them left, the record type
             // would still have something to match and the marker would not be empty.
             editors->fileTypes.editRecordType([](auto& form) { form.regexKey.clear(); form.startsWith.clear(); });
             editors->fileTypes.acceptRecordType();
             // Moves away from the faulty entry on purpose. The refused save then has to bring the
             // selection back to file type 0 and record type 1, which the last function of this
             // case checks.
             editors->fileTypes.selectFileType(1);
             return editors->fileTypes.save().saved.has_value();
         },
         L"REC002_Marker: empty",
         [&](Files&) {
             return editors->fileTypes.state().fileTypes.selected == 0 &&
                    editors->fileTypes.state().recordTypes.selected == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files f;
        editors = std::make_unique<Editors>(f);
        // Only the file that the case edits is compared, byte for byte.
        const std::string before = f.files.primary(c.file);
        EXPECT_FALSE(c.edit(f));
        EXPECT_EQ(f.files.primary(c.file), before);
        // A refused save must stop before the backup is made, or failed attempts would pile up
        // copies of an unchanged file.
        EXPECT_TRUE(f.files.backups().empty());
        const auto messages = f.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(L"Nothing was saved"), std::wstring::npos) << wideToUtf8(messages[0]);
        EXPECT_NE(messages[0].find(c.named), std::wstring::npos) << wideToUtf8(messages[0]);
        // The two theme cases give no function here, so only their message is checked.
        if (c.selected) {
            EXPECT_TRUE(c.selected(f)) << "the entry at fault is selected";
        }
    }
}

TEST(SaveCheck, AProblemTheFileHadBeforeIsNamedButDoesNotBlock) {
    Files f;
    std::string viewer = kViewer;
    // The search includes ^Q because REC001_Marker= alone would find the first file type. The 16
    // characters replaced are the key, the equals sign and ^Q, which leaves the marker of FT002_Q
    // empty.
    viewer.replace(viewer.find("REC001_Marker=^Q"), 16, "REC001_Marker=");
    f.files.setPrimary(ConfigFile::Viewer, viewer);
    FileTypeEditorModel model(f.services, f.files);
    model.open();
    // An edit that has nothing to do with the empty marker, so the problem is the same before and
    // after the save.
    model.editFileType([](auto& form) { form.delimiter = ";"; });
    ASSERT_TRUE(model.save().saved);
    const auto messages = f.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(L"keeps these problems"), std::wstring::npos);
    EXPECT_NE(messages[0].find(L"REC001_Marker: empty"), std::wstring::npos);

    // A second problem of the same kind elsewhere is one the save adds.
    f.services.calls.clear();
    // REC002 of the file type P. The old problem in Q is still there and still tolerated: what
    // stops this save is the empty marker that was not in the file before.
    model.selectRecordType(1);
    model.editRecordType([](auto& form) { form.regexKey.clear(); form.startsWith.clear(); });
    EXPECT_FALSE(model.save().saved);
    ASSERT_EQ(f.messages().size(), 1u);
    EXPECT_NE(f.messages()[0].find(L"Nothing was saved"), std::wstring::npos);
}

// One checker serves every save of an editor and remembers what it read: a file another editor
// changed in between is read as it is now, and a check over different texts never returns
// the problems of the texts checked before.
TEST(SaveCheck, ASecondSaveSeesTheFilesAsTheyAreNow) {
    Files f;
    FileTypeEditorModel model(f.services, f.files);
    model.open();
    // The first save makes the model's checker read the files, Themes.ini with Ocean included.
    // That is the state it must not rely on later.
    model.editFileType([](auto& form) { form.delimiter = ";"; });
    ASSERT_TRUE(model.save().saved);
    // Ocean, the theme both file types name, is gone from Themes.ini: a problem the file had
    // before the next save, not one the save adds.
    f.files.setPrimary(ConfigFile::Themes, "[Base]\r\nThemes=Sand\r\n\r\n[Sand]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\n");
    // Drops whatever the first save said, so the count below belongs to the second save.
    f.services.calls.clear();
    // Puts the delimiter back to its first value, which differs from the one just saved and so
    // gives the editor something to write.
    model.editFileType([](auto& form) { form.delimiter = "|"; });
    ASSERT_TRUE(model.save().saved);
    ASSERT_EQ(f.messages().size(), 1u);
    EXPECT_NE(f.messages()[0].find(L"keeps these problems"), std::wstring::npos);
    EXPECT_NE(f.messages()[0].find(L"theme Ocean does not exist"), std::wstring::npos);

    ConfigTexts texts = ConfigTexts::read(f.files);
    const std::string fine = texts.viewer.bytes;
    std::string broken = fine;
    // A single open bracket is no valid regular expression, so this text has a problem that the
    // other one lacks.
    broken.replace(broken.find("REC001_Marker=^H"), 16, "REC001_Marker=(");
    // Lives through the whole loop and can carry results over, while the checker it is compared
    // with is built new for each round.
    ConfigChecker kept;
    // Alternating the texts makes the kept checker meet each one twice, with the other in between.
    // A result remembered from the wrong text would show up as a difference.
    const std::string* const order[] = {&fine, &broken, &fine, &broken};
    for (const std::string* viewer : order) {
        texts.viewer.bytes = *viewer;
        std::vector<std::string> again, fresh;
        for (const ConfigProblem& p : kept.check(texts, ConfigFile::Viewer)) again.push_back(p.text());
        for (const ConfigProblem& p : ConfigChecker().check(texts, ConfigFile::Viewer)) fresh.push_back(p.text());
        EXPECT_EQ(again, fresh);
        // Guards the comparison itself: two equal lists prove little if both texts gave the same
        // problems. The compile problem has to appear for the broken text and be absent for the
        // fine one.
        const bool compiles = std::none_of(fresh.begin(), fresh.end(), [](const std::string& problem) {
            return problem.find("REC001_Marker: does not compile") != std::string::npos;
        });
        EXPECT_EQ(viewer == &fine, compiles);
    }
}
