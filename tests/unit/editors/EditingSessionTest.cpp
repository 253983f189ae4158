// The editing session every editor that holds edits shares, driven through the editors
// themselves: what opening a shown editor, closing, loading a backup, an unreadable source
// and the set shown at load do to what a save writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "editors/FieldTypeModel.h"
#include "editors/FileTypeEditorModel.h"
#include "editors/FilesFieldTypeStore.h"
#include "editors/FoldStructEditorModel.h"
#include "editors/ThemeEditorModel.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

namespace {

const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_P,FT002_Q\r\n\r\n"
    "[FT001_P]\r\nFileLabel=P\r\nDelimiter=|\r\nFileTheme=Ocean\r\nRecordTypes=REC001\r\nREC001_Label=H\r\n"
    "REC001_Marker=^H\r\n\r\n"
    "[FT002_Q]\r\nFileLabel=Q\r\nDelimiter=,\r\nFileTheme=Ocean\r\nRecordTypes=REC001\r\nREC001_Label=Q1\r\n"
    "REC001_Marker=^Q\r\n";
const char* const kViewerBackup =
    "[Base]\r\nFileTypes=FT001_P\r\n\r\n[FT001_P]\r\nFileLabel=P\r\nDelimiter=|\r\nRecordTypes=REC001\r\n"
    "REC001_Label=H\r\nREC001_Marker=^H\r\n";
const char* const kThemes =
    "[Base]\r\nThemes=Ocean,Sand\r\n\r\n[Ocean]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=112233 445566 00\r\n\r\n"
    "[Sand]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=C0FFEE 000000 00\r\n";
const char* const kThemesBackup =
    "[Base]\r\nThemes=Ocean\r\n\r\n[Ocean]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=112233 445566 00\r\n";
const char* const kFoldStructs =
    "[Base]\r\nFoldStructCount=2\r\n\r\n"
    "[FS001]\r\nFileType=FT001_P\r\nFileLabel=P\r\nFoldLevelAuto=Y\r\nHeaderRecords=REC001\r\nREC001_Priority=1\r\n"
    "REC001_Recursive=N\r\nREC001_EndRecords=\r\n\r\n"
    "[FS002]\r\nFileType=FT002_Q\r\nFileLabel=Q\r\nFoldLevelAuto=N\r\nHeaderRecords=REC001\r\nREC001_Priority=1\r\n"
    "REC001_Recursive=N\r\nREC001_EndRecords=\r\n";
const char* const kFoldStructsBackup =
    "[Base]\r\nFoldStructCount=1\r\n\r\n"
    "[FS001]\r\nFileType=FT001_P\r\nFileLabel=P\r\nFoldLevelAuto=Y\r\nHeaderRecords=REC001\r\nREC001_Priority=1\r\n";
const StyleValue kHost{0xFFFFFF, 0x000000, 0, 0};

// One editor behind the few commands these tests need, so that each rule is checked for
// every editor by one table.
struct Editor {
    virtual ~Editor() = default;
    virtual bool open() = 0;  // false: only brought to the front
    virtual void edit() = 0;  // a pending edit of the selected entry
    virtual bool loadBackup(const std::filesystem::path& path) = 0;
    virtual bool close() = 0;
    virtual void reload() = 0;  // Reload Primary
    virtual bool save() = 0;  // true when written
    virtual EditingSession::State session() const = 0;
    virtual int count() const = 0;
    virtual bool unsaved() const = 0;  // the save caption's "*"
    virtual std::string snapshot() const = 0;  // the whole state, to compare
};

struct FileTypeEditor : Editor {
    FileTypeEditorModel model;
    FileTypeEditor(ScriptedServices& s, MemoryConfigFiles& f) : model(s, f) {}
    bool open() override { return !model.open().toFront; }
    void edit() override { model.editFileType([](auto& form) { form.delimiter = ";"; }); }
    bool loadBackup(const std::filesystem::path& path) override { return !model.loadBackup(path).refused; }
    bool close() override { return model.close(); }
    void reload() override { model.reload(); }
    EditingSession::State session() const override { return model.state().session; }
    bool save() override { return model.save().saved.has_value(); }
    int count() const override { return model.state().fileTypes.count(); }
    bool unsaved() const override { return model.state().saveCaption().bold; }
    std::string snapshot() const override {
        const auto& s = model.state();
        return std::to_string(s.fileTypes.count()) + (s.fileTypes.clean ? "c" : "e") + s.fileTypeForm.delimiter;
    }
};

struct ThemeEditor : Editor {
    ConfigFileButtons buttons{ExchangeKind::Themes};
    ThemeEditorModel model;
    ThemeEditor(ScriptedServices& s, MemoryConfigFiles& f) : model(s, f, kHost) {}
    bool open() override { return !model.open().toFront; }
    void edit() override { model.typeLabel(L"Renamed"); }
    bool loadBackup(const std::filesystem::path& path) override { return !model.loadBackup(path).refused; }
    bool close() override { return model.close(); }
    void reload() override { model.reload(); }
    EditingSession::State session() const override { return model.state().session; }
    bool save() override { return model.save(buttons, kHost).saved; }
    int count() const override { return model.state().themes.count(); }
    bool unsaved() const override { return model.state().saveCaption().bold; }
    std::string snapshot() const override {
        const auto& s = model.state();
        return std::to_string(s.themes.count()) + (s.themes.clean ? "c" : "e") + wideToUtf8(s.themes.edit.label);
    }
};

struct FoldStructEditor : Editor {
    ScriptedServices& services;
    ConfigFileButtons buttons{ExchangeKind::FoldStructs};
    FoldStructEditorModel model;
    FoldStructEditor(ScriptedServices& s, MemoryConfigFiles& f) : services(s), model(s, f, buttons) {}
    bool open() override { return !model.open().toFront; }
    void edit() override { model.setAutoApply(false); }
    bool loadBackup(const std::filesystem::path& path) override {
        services.fileAnswers.push_back(path.wstring());
        return !model.loadBackup().refused;
    }
    bool close() override { return model.close(); }
    void reload() override { model.reload(); }
    EditingSession::State session() const override { return model.state().session; }
    bool save() override { return model.save().saved; }
    int count() const override { return model.state().structs.count(); }
    bool unsaved() const override { return model.state().saveCaption().bold; }
    std::string snapshot() const override {
        const auto& s = model.state();
        return std::to_string(s.structs.count()) + (s.structs.clean ? "c" : "e") + (s.structs.edit.autoApply ? "Y" : "N");
    }
};

struct Case {
    const char* name;
    ConfigFile file;
    ExchangeKind kind;  // of its file buttons
    const char* backup;  // one entry fewer than the primary file
    std::function<std::unique_ptr<Editor>(ScriptedServices&, MemoryConfigFiles&)> make;
};

const Case kEditors[] = {
    {"file types", ConfigFile::Viewer, ExchangeKind::FileTypes, kViewerBackup,
     [](ScriptedServices& s, MemoryConfigFiles& f) { return std::make_unique<FileTypeEditor>(s, f); }},
    {"themes", ConfigFile::Themes, ExchangeKind::Themes, kThemesBackup,
     [](ScriptedServices& s, MemoryConfigFiles& f) { return std::make_unique<ThemeEditor>(s, f); }},
    {"fold structures", ConfigFile::FoldStructs, ExchangeKind::FoldStructs, kFoldStructsBackup,
     [](ScriptedServices& s, MemoryConfigFiles& f) { return std::make_unique<FoldStructEditor>(s, f); }},
};

struct Session {
    MemoryConfigFiles files;
    ScriptedServices services;
    std::unique_ptr<Editor> editor;

    explicit Session(const Case& c) {
        files.setPrimary(ConfigFile::Viewer, kViewer);
        files.setPrimary(ConfigFile::Themes, kThemes);
        files.setPrimary(ConfigFile::FoldStructs, kFoldStructs);
        files.setFile("/config/Backup/old.ini", c.backup);
        editor = c.make(services, files);
    }
    int messages() const {
        int count = 0;
        for (const auto& call : services.calls) count += call.kind == ScriptedServices::Kind::Message;
        return count;
    }
};

}  // namespace

TEST(EditingSession, OpeningAShownEditorOnlyBringsItToTheFront) {
    for (const Case& c : kEditors) {
        SCOPED_TRACE(c.name);
        Session s(c);
        ASSERT_TRUE(s.editor->open());
        s.editor->edit();
        const std::string typed = s.editor->snapshot();
        s.files.setPrimary(c.file, c.backup);  // changed meanwhile: nothing is read again
        EXPECT_FALSE(s.editor->open());
        EXPECT_EQ(s.editor->snapshot(), typed) << "nothing typed is lost";
    }
}

TEST(EditingSession, ABackupIsShownOnlyRightAfterLoadBackupAndASaveAfterReopeningKeepsThePrimaryEntries) {
    for (const Case& c : kEditors) {
        SCOPED_TRACE(c.name);
        Session s(c);
        s.editor->open();
        const int primary = s.editor->count();
        ASSERT_TRUE(s.editor->loadBackup("/config/Backup/old.ini"));
        EXPECT_EQ(s.editor->count(), primary - 1);
        EXPECT_TRUE(s.editor->unsaved()) << "a shown backup keeps the save caption's *";
        EXPECT_FALSE(s.editor->close()) << "Close asks while a backup is shown (Escape: No)";
        s.services.confirmAnswers = {true};
        ASSERT_TRUE(s.editor->close());
        ASSERT_TRUE(s.editor->open());
        EXPECT_EQ(s.editor->count(), primary) << "opened again: the primary file";
        EXPECT_FALSE(s.editor->unsaved());
        s.editor->edit();
        ASSERT_TRUE(s.editor->save());
        s.editor->close();
        s.editor->open();
        EXPECT_EQ(s.editor->count(), primary) << "the save kept every primary entry";
    }
}

TEST(EditingSession, AnUnreadableSourceIsReportedAndNeverSavedOverThePrimaryFile) {
    for (const Case& c : kEditors) {
        for (const bool backup : {false, true}) {
            // The fold structures' file buttons read the chosen backup at once, before the
            // editor loads it: a file gone by then is refused there and the editor keeps what
            // it shows.
            if (backup && c.file == ConfigFile::FoldStructs) continue;
            SCOPED_TRACE(std::string(c.name) + (backup ? ", a backup deleted meanwhile" : ", the primary file"));
            Session s(c);
            const std::string before = s.files.primary(c.file);
            if (!backup) s.files.failReading(s.files.primaryPath(c.file));
            s.editor->open();
            if (backup) {
                s.files.removeFile("/config/Backup/old.ini");
                s.editor->loadBackup("/config/Backup/old.ini");
            }
            EXPECT_GE(s.messages(), 1) << "the failed read is reported";
            // and shown under the file buttons for as long as it is shown, with Save off
            const ConfigFileButtons buttons(c.kind);
            const auto shown = buttons.view(true, true, s.editor->session());
            const std::wstring name = backup ? L"old.ini" : s.files.primaryPath(c.file).filename().wstring();
            EXPECT_NE(shown.sourceNote.find(L"Could not read " + name + L":"), std::wstring::npos)
                << wideToUtf8(shown.sourceNote);
            EXPECT_NE(shown.sourceNote.find(L"saving is off"), std::wstring::npos);
            EXPECT_FALSE(shown.saveEnabled);
            s.editor->edit();
            s.services.confirmAnswers = {true, true};
            EXPECT_FALSE(s.editor->save());
            EXPECT_EQ(s.files.primary(c.file), before);
            EXPECT_EQ(s.files.backups().size(), 0u);

            // Reload Primary once the file reads again: the mark goes and Save comes back.
            s.files.allowReading(s.files.primaryPath(c.file));
            s.services.confirmAnswers = {true};
            s.editor->reload();
            const auto reloaded = buttons.view(true, true, s.editor->session());
            EXPECT_EQ(reloaded.sourceNote, L"");
            EXPECT_TRUE(reloaded.saveEnabled);
            EXPECT_GT(s.editor->count(), 0) << "the primary file shows again";
        }
    }
}

// The Viewer Theme Editor renames a theme and points Viewer.ini at the new name while the File
// Type Metadata Editor is open: told, the latter's next save keeps the new name.
TEST(EditingSession, AnOpenFileTypeEditorTakesTheThemesPointedAtNewNames) {
    Session s(kEditors[0]);
    FileTypeEditorModel fileTypes(s.services, s.files);
    fileTypes.open();
    ConfigFileButtons buttons{ExchangeKind::Themes};
    ThemeEditorModel themes(s.services, s.files, kHost);
    themes.open();
    themes.typeLabel(L"Deep");
    s.services.confirmAnswers = {true};  // point the file types at the new name
    const auto saved = themes.save(buttons, kHost);
    ASSERT_TRUE(saved.saved);
    ASSERT_TRUE(saved.viewerSaved);
    ASSERT_EQ(IniDocument::parse(s.files.primary(ConfigFile::Viewer)).value("FT001_P", "FileTheme"),
              std::optional<std::string_view>("Deep"));

    fileTypes.themesSaved(saved.renames, saved.viewerSaved);
    EXPECT_EQ(fileTypes.state().fileTypeForm.theme, L"Deep");
    fileTypes.editFileType([](auto& form) { form.delimiter = ";"; });
    ASSERT_TRUE(fileTypes.save().saved);
    const IniDocument viewer = IniDocument::parse(s.files.primary(ConfigFile::Viewer));
    EXPECT_EQ(viewer.value("FT001_P", "FileTheme"), std::optional<std::string_view>("Deep"));
    EXPECT_EQ(viewer.value("FT002_Q", "FileTheme"), std::optional<std::string_view>("Deep"));
}

// Define Field Types renames a field type and the labels naming it while the File Type
// Metadata Editor is open: told, the latter's next save keeps the new name, in the record type
// it shows and in those it does not.
TEST(EditingSession, AnOpenFileTypeEditorTakesTheFieldLabelsOfARenamedFieldType) {
    Session s(kEditors[0]);
    std::string viewer = kViewer;
    viewer.replace(viewer.find("REC001_Marker=^H\r\n"), 0, "REC001_FieldLabels=Id,Paid:Money\r\n");
    viewer += "REC001_FieldLabels=Amount:money ,Note\r\n";  // FT002_Q's record type
    s.files.setPrimary(ConfigFile::Viewer, viewer);
    s.files.setPrimary(ConfigFile::FieldTypes, "[Styles]\r\nMoney=00FF00 FFFFFF 00\r\n");
    FileTypeEditorModel fileTypes(s.services, s.files);
    fileTypes.open();
    ASSERT_EQ(fileTypes.state().fieldLabels, L"Id\r\nPaid:Money");

    FilesFieldTypeStore store(s.files);
    FieldTypeModel fieldTypes(store, s.services, 0, &s.files);
    fieldTypes.open("000000 FFFFFF 00");
    fieldTypes.editLabel(L"Cash");
    s.services.confirmAnswers = {true};  // change the labels too
    const FieldTypeModel::Effects saved = fieldTypes.save();
    ASSERT_TRUE(saved.labelsRenamed);
    EXPECT_EQ(*saved.labelsRenamed, std::make_pair(std::wstring(L"Money"), std::wstring(L"Cash")));
    ASSERT_EQ(IniDocument::parse(s.files.primary(ConfigFile::Viewer)).value("FT001_P", "REC001_FieldLabels"),
              std::optional<std::string_view>("Id,Paid:Cash"));

    fileTypes.fieldTypeRenamed(saved.labelsRenamed->first, saved.labelsRenamed->second);
    EXPECT_EQ(fileTypes.state().fieldLabels, L"Id\r\nPaid:Cash");
    EXPECT_TRUE(fileTypes.state().fieldLabelsClean);
    fileTypes.editFileType([](auto& form) { form.delimiter = ";"; });
    ASSERT_TRUE(fileTypes.save().saved);
    const IniDocument written = IniDocument::parse(s.files.primary(ConfigFile::Viewer));
    EXPECT_EQ(written.value("FT001_P", "REC001_FieldLabels"), std::optional<std::string_view>("Id,Paid:Cash"));
    EXPECT_EQ(written.value("FT002_Q", "REC001_FieldLabels"), std::optional<std::string_view>("Amount:Cash,Note"));
}

// FoldStructs.ini cannot be written when Viewer.ini's save renumbers the file types: the save
// says its references are stale, and the next save of the file types brings them in step.
TEST(EditingSession, RenamesFoldStructsCouldNotTakeAreAppliedByTheNextSave) {
    Session s(kEditors[0]);
    FileTypeEditorModel model(s.services, s.files);
    model.open();
    model.selectFileType(0);
    model.editFileType([](auto& form) { form.label = L"P2"; });  // FT001_P2: no suffix rule finds it
    model.acceptFileType();
    s.files.failWriting(ConfigFile::FoldStructs);
    ASSERT_TRUE(model.save().saved);
    ASSERT_EQ(s.messages(), 1);
    EXPECT_NE(s.services.calls.back().text.find(L"Could not update FoldStructs.ini"), std::wstring::npos);
    EXPECT_EQ(s.files.primary(ConfigFile::FoldStructs), kFoldStructs) << "not written";

    s.files.allowWriting(ConfigFile::FoldStructs);
    model.editFileType([](auto& form) { form.delimiter = ";"; });
    ASSERT_TRUE(model.save().saved);
    const IniDocument folds = IniDocument::parse(s.files.primary(ConfigFile::FoldStructs));
    EXPECT_EQ(folds.value("FS001", "FileType"), std::optional<std::string_view>("FT001_P2"));
    EXPECT_EQ(folds.value("FS002", "FileType"), std::optional<std::string_view>("FT002_Q"));
}

// Found by the editors fuzz target: a restored backup's save re-linked what referred to the
// primary's file types by the suffix rule alone. Now a primary file type the backup holds under
// another number is followed there, and one the backup lacks leaves its references naming none.
TEST(EditingSession, SavingARestoredBackupCarriesTheReferencesOfThePrimaryFileTypesItReplaces) {
    Session s(kEditors[0]);
    s.files.setFile("/config/Backup/q-only.ini",
                    "[Base]\r\nFileTypes=FT001_Q\r\n\r\n[FT001_Q]\r\nFileLabel=Q\r\nDelimiter=,\r\nRecordTypes=REC001\r\n"
                    "REC001_Label=Q1\r\nREC001_Marker=^Q\r\n");
    FileTypeEditorModel model(s.services, s.files);
    model.open();
    model.loadBackup("/config/Backup/q-only.ini");
    s.services.confirmAnswers = {true};
    ASSERT_TRUE(model.save().saved);
    const IniDocument folds = IniDocument::parse(s.files.primary(ConfigFile::FoldStructs));
    EXPECT_EQ(folds.value("FS001", "FileType"), std::optional<std::string_view>("")) << "P is gone with the backup";
    EXPECT_EQ(folds.value("FS002", "FileType"), std::optional<std::string_view>("FT001_Q"));
}
