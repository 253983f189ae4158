// The File Type Metadata Editor's save over real files: what it does to everything that names
// a file type or a record type (FoldStructs.ini, Extracts.ini, the open documents).
#include <gtest/gtest.h>

#include <utility>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigFixture.h"
#include "config/IniDocument.h"
#include "config/StoreConfigFiles.h"
#include "config/TextConvert.h"
#include "document/DocumentViewStates.h"
#include "editors/FileTypeEditorModel.h"
#include "editors/FoldStructEditorModel.h"
#include "folding/FoldStructs.h"
#include "headless/HeadlessHost.h"
#include "headless/ScriptedServices.h"
#include "model/FileTypes.h"

namespace {

// The editor closed and opened again, as its window does: opening a shown editor loads nothing.
template <class Editor, class... Args>
auto reopen(Editor& editor, Args&&... args) {
    editor.closed();
    return editor.open(std::forward<Args>(args)...);
}

// Reads a file of the source tree's install folder. Binary mode keeps its line ends as they are,
// so the text can be written out again unchanged. A file that cannot be opened yields an empty
// string.
std::string installed(const std::string& name) {
    std::ifstream in(std::filesystem::path(TAVREL_SOURCE_DIR) / "install" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The marker for an absent key keeps it apart from a key with an empty value. An expected ""
// therefore means that the key is still in the file and holds nothing.
std::string value(const IniDocument& document, const std::string& section, const std::string& key) {
    auto found = document.value(section, key);
    return found ? std::string(*found) : std::string("<missing>");
}

// Three file types of three record types each; FS001 folds B (header REC002 ended by REC003),
// FS002 folds C, FS003 names an unlisted old name of C; the template T extracts from A.
const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_A,FT002_B,FT003_C\r\n\r\n"
    "[FT001_A]\r\nFileLabel=A\r\nDelimiter=|\r\nRecordTypes=REC001,REC002,REC003\r\n"
    "REC001_Label=A1\r\nREC001_Marker=^1\r\nREC002_Label=A2\r\nREC002_Marker=^2\r\nREC003_Label=A3\r\n"
    "REC003_Marker=^3\r\n\r\n"
    "[FT002_B]\r\nFileLabel=B\r\nDelimiter=,\r\nRecordTypes=REC001,REC002,REC003\r\n"
    "REC001_Label=B1\r\nREC002_Label=B2\r\nREC003_Label=B3\r\n\r\n"
    "[FT003_C]\r\nFileLabel=C\r\nDelimiter=;\r\nRecordTypes=REC001\r\nREC001_Label=C1\r\n";
// The priority 4 and the Recursive flag of REC002 are there to be found again when the header gets
// another key.
const char* const kFoldStructs =
    "[Base]\r\nFoldStructCount=3\r\n\r\n"
    "[FS001]\r\nFileType=FT002_B\r\nFoldLevelAuto=Y\r\nHeaderRecords=REC002\r\nREC002_Priority=4\r\n"
    "REC002_Recursive=Y\r\nREC002_EndRecords=REC003\r\n\r\n"
    "[FS002]\r\nFileType=FT003_C\r\nHeaderRecords=REC001\r\nREC001_Priority=1\r\n\r\n"
    "[FS003]\r\nFileType=FT009_C\r\nHeaderRecords=\r\n";
// Templates count record types from 0, while keys count from 1: 01_Record=1 means REC002.
const char* const kExtracts =
    "[T]\r\nFileType=FT001_A\r\nLineItemCount=3\r\n00_Record=0\r\n00_Field=1\r\n01_Record=1\r\n"
    "01_Field=0\r\n02_Record=2\r\n02_Field=2\r\n";

// Runs the editor model over config files on disk, next to documents held open by a headless host.
// A test seeds the files, opens documents, reopens the model, edits, saves, and then reads the
// files back.
class FileTypeEditorSaveTest : public ConfigFixture {
protected:
    void SetUp() override {
        // The base class is set up first because the host is built from its home and config, and
        // the view states are built from the host in turn.
        ConfigFixture::SetUp();
        initialize();
        host = std::make_unique<HeadlessHost>(home, config);
        states = std::make_unique<DocumentViewStates>(*host);
        states->panelVisible = true;
    }

    // Has to run before the model is opened, as the model works on what it loaded then. The theme
    // and field type files are not touched here.
    void seed(const std::string& viewer, const std::string& foldStructs, const std::string& extracts) {
        writeFile(primary(ConfigFile::Viewer), viewer);
        writeFile(primary(ConfigFile::FoldStructs), foldStructs);
        writeFile(primary(ConfigFile::Extracts), extracts);
    }

    // A document open with each of the given file types.
    void openDocuments(const std::vector<std::string>& fileTypes) {
        for (std::size_t i = 0; i < fileTypes.size(); ++i) {
            host->openDocument("/data/doc" + std::to_string(i) + ".txt", "x");
            // Set straight after opening, while this document is the current one, so that document
            // i gets file type i.
            states->setDocumentFileType(fileTypes[i]);
        }
    }
    // The names in record order, which for the documents of openDocuments is the order of the list
    // passed to it.
    std::vector<std::string> documentFileTypes() const {
        std::vector<std::string> result;
        for (const DocumentViewState& record : states->records()) result.push_back(record.fileType);
        return result;
    }

    // Saves, and hands the names to the documents as the window does.
    FileTypeEditorModel::Effects save() {
        auto effects = model.save();
        // A refused save carries no names, and the documents then keep the ones they have.
        if (effects.saved) states->applyRenames(*effects.saved);
        return effects;
    }

    // Parses the file anew on each call, so a test sees what is on disk now and not what the model
    // believes it wrote.
    IniDocument file(ConfigFile slot) const { return IniDocument::parse(readFile(primary(slot))); }
    // Counts the backups whose file name begins with the stem: rfind with position 0 can match at
    // the start alone, and the comparison adds 1 or 0.
    int backupsOf(const std::string& stem) const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(ConfigStore::backupFolder()))
            count += entry.path().filename().string().rfind(stem, 0) == 0;
        return count;
    }

    // Declared above the view states that are built on it, because members are destroyed in
    // reverse order and the host must outlive them.
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<DocumentViewStates> states;
    ScriptedServices services;
    StoreConfigFiles files;
    // Comes after the services and the files it is built from, which have to be constructed first.
    FileTypeEditorModel model{services, files};
};

// Every fold structure and template must still name a listed file type, and record types
// within its list.
void expectAllAttached(const IniDocument& viewer, const IniDocument& foldStructs, const IniDocument& extracts) {
    const auto listed = splitText(value(viewer, "Base", "FileTypes"), std::string_view(","));
    auto recordCount = [&](const std::string& fileType) {
        return static_cast<int>(splitText(value(viewer, fileType, "RecordTypes"), std::string_view(",")).size());
    };
    const int count = toInt(value(foldStructs, "Base", "FoldStructCount"), 10);
    // Without this a file with no structures would pass, since the loop below would have nothing
    // to check. A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_GT(count, 0);
    for (int i = 1; i <= count; ++i) {
        const std::string section = FoldStructs::sectionName(i);
        const std::string fileType = value(foldStructs, section, "FileType");
        ASSERT_NE(std::find(listed.begin(), listed.end(), fileType), listed.end()) << section << " " << fileType;
        for (const std::string& header : splitText(value(foldStructs, section, "HeaderRecords"), std::string_view(","))) {
            // Keys count from 1, so the highest one allowed equals the number of record types:
            // REC003 fits a list of three.
            EXPECT_LE(FoldStructs::recordTypeNumber(header), recordCount(fileType)) << section << " " << header;
            // End records are stored per header, under a key that starts with the header's own:
            // REC002_EndRecords for REC002.
            for (const std::string& end :
                 splitText(value(foldStructs, section, header + "_EndRecords"), std::string_view(",")))
                EXPECT_LE(FoldStructs::recordTypeNumber(end), recordCount(fileType)) << section << " " << end;
        }
    }
    const auto templates = extracts.sectionNames();
    // The same guard as for the structures: no templates at all would otherwise count as every
    // template being attached.
    ASSERT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        const std::string fileType = value(extracts, name, "FileType");
        ASSERT_NE(std::find(listed.begin(), listed.end(), fileType), listed.end()) << name << " " << fileType;
        const int items = toInt(value(extracts, name, "LineItemCount"), 10);
        for (int k = 0; k < items; ++k) {
            char key[32];
            // Items are numbered from 0 with two digits, so the keys run 00_Record, 01_Record and
            // so on.
            std::snprintf(key, sizeof key, "%02d_Record", k);
            // Strictly less, because templates count record types from 0: 2 is the last one of
            // three. An item that names none, written as -1, passes as well.
            EXPECT_LT(toInt(value(extracts, name, key), 10), recordCount(fileType)) << name << " " << key;
        }
    }
}

}  // namespace

TEST_F(FileTypeEditorSaveTest, SavingTheDefaultsUnchangedKeepsEveryStructureTemplateAndDocumentAttached) {
    seed(installed("default_Viewer.ini"), installed("default_FoldStructs.ini"), installed("default_Extracts.ini"));
    // The seed covers three files only; these two are written separately so that the whole set is
    // the installed one.
    writeFile(primary(ConfigFile::Themes), installed("default_Themes.ini"));
    writeFile(primary(ConfigFile::FieldTypes), installed("default_FieldTypes.ini"));
    // Both names contain parentheses, which the save leaves out of section names. Saving without
    // any edit therefore still renames them, and every reference has to follow.
    openDocuments({"FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)", "FT005_GEOLOGICAL_REGIONS_(COMMA)"});
    const std::string foldsBefore = readFile(primary(ConfigFile::FoldStructs));
    reopen(model);

    auto effects = save();
    ASSERT_TRUE(effects.saved);
    // Nothing was edited and no structure lost its file type, so the person is neither asked nor
    // told anything.
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(effects.saved->section("FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)"), "FT001_APOLLO_MISSIONS_-_CREWED_PIPE");
    EXPECT_TRUE(effects.saved->recordKeys.empty()) << "no record type moved";
    expectAllAttached(file(ConfigFile::Viewer), file(ConfigFile::FoldStructs), file(ConfigFile::Extracts));
    EXPECT_EQ(documentFileTypes(),
              (std::vector<std::string>{"FT001_APOLLO_MISSIONS_-_CREWED_PIPE", "FT005_GEOLOGICAL_REGIONS_COMMA"}));
    // Each changed file was backed up once, holding the text before the save.
    EXPECT_EQ(backupsOf("Viewer"), 1);
    EXPECT_EQ(backupsOf("FoldStructs"), 1);
    EXPECT_EQ(backupsOf("Extracts"), 1);
    // Shows that the save really rewrote the references. Otherwise the comparison after the second
    // save would prove little.
    EXPECT_NE(readFile(primary(ConfigFile::FoldStructs)), foldsBefore);

    // A second save with no edits changes nothing more and writes no further backup of the
    // files that refer to file types.
    const std::string foldsAfter = readFile(primary(ConfigFile::FoldStructs));
    // The first save already wrote the names in the form the save gives them, so this one finds
    // nothing to rename.
    effects = save();
    ASSERT_TRUE(effects.saved);
    EXPECT_TRUE(effects.saved->empty());
    EXPECT_EQ(readFile(primary(ConfigFile::FoldStructs)), foldsAfter);
    EXPECT_EQ(backupsOf("FoldStructs"), 1);
}

// One edit made on the seeded files, followed by what each place that names a file type or record
// type must hold after the save.
struct SaveCase {
    const char* name;
    std::function<void(FileTypeEditorModel&)> edit;
    std::vector<std::string> fileTypes;  // FileTypes written
    std::vector<std::string> foldFileTypes;  // FS001..FS003 FileType
    std::string fs001Headers;                // FS001 HeaderRecords
    std::string fs001Ends;                   // FS001 <header>_EndRecords
    std::string templateFileType;
    std::vector<std::string> templateRecords;  // 00_Record .. 02_Record
    std::vector<std::string> documents;        // after the save
};

TEST_F(FileTypeEditorSaveTest, MovesDeletesRenamesAndChainsReachEveryReference) {
    auto move = [](int from, bool up) {
        // Captures by value, since the lambda runs long after move() has returned and its
        // parameters are gone. Selecting comes first because a move acts on the selected entry.
        return [=](FileTypeEditorModel& m) {
            m.selectFileType(from);
            m.moveFileType(up);
        };
    };
    // The fold file types are those of FS001 to FS003. FS003 starts with an unlisted name of C, so
    // it is expected to end up with the same name as FS002 in each case.
    const std::vector<SaveCase> cases = {
        {"C moved above B: the two swap numbers, each value moves once",
         move(2, true),
         {"FT001_A", "FT002_C", "FT003_B"},
         {"FT003_B", "FT002_C", "FT002_C"},
         "REC002", "REC003", "FT001_A", {"0", "1", "2"},
         {"FT001_A", "FT003_B", "FT002_C"}},
        {"A moved to the end: a chain FT001->FT003, FT002->FT001, FT003->FT002",
         [](FileTypeEditorModel& m) {
             // The selection travels with the moved entry, so the two moves take A from index 0 to
             // 1 and on to 2.
             m.selectFileType(0);
             m.moveFileType(false);
             m.moveFileType(false);
         },
         {"FT001_B", "FT002_C", "FT003_A"},
         {"FT001_B", "FT002_C", "FT002_C"},
         "REC002", "REC003", "FT003_A", {"0", "1", "2"},
         {"FT003_A", "FT001_B", "FT002_C"}},
        {"B deleted: C moves up; B's structure names no file type, its document keeps its name",
         [](FileTypeEditorModel& m) {
             // Index 1 is B. C goes from third to second place and is written as FT002_C, so its
             // structures have to follow to the number B had.
             m.selectFileType(1);
             m.deleteFileType();
         },
         {"FT001_A", "FT002_C"},
         {"", "FT002_C", "FT002_C"},
         "REC002", "REC003", "FT001_A", {"0", "1", "2"},
         {"FT001_A", "FT002_B", "FT002_C"}},
        {"A renamed",
         [](FileTypeEditorModel& m) {
             m.selectFileType(0);
             // An edit changes the form; accepting it brings it into the entry. The label becomes
             // ALPHA_NEW: upper case, the space an underscore, the parentheses dropped.
             m.editFileType([](auto& form) { form.label = L"Alpha (new)"; });
             m.acceptFileType();
         },
         {"FT001_ALPHA_NEW", "FT002_B", "FT003_C"},
         {"FT002_B", "FT003_C", "FT003_C"},
         "REC002", "REC003", "FT001_ALPHA_NEW", {"0", "1", "2"},
         {"FT001_ALPHA_NEW", "FT002_B", "FT003_C"}},
        {"B's third record type moved up: header and end record swap keys",
         [](FileTypeEditorModel& m) {
             // The file type is selected first, because record type indexes count within the
             // selected one. Index 2 is REC003; moved up it becomes REC002, and the former REC002,
             // the header of FS001, becomes REC003.
             m.selectFileType(1);
             m.selectRecordType(2);
             m.moveRecordType(true);
         },
         {"FT001_A", "FT002_B", "FT003_C"},
         {"FT002_B", "FT003_C", "FT003_C"},
         "REC003", "REC002", "FT001_A", {"0", "1", "2"},
         {"FT001_A", "FT002_B", "FT003_C"}},
        {"A's first record type deleted: its template item names none, the others move down",
         [](FileTypeEditorModel& m) {
             // No record type is selected explicitly: selecting the file type puts the selection
             // on its first one. The template's records 0, 1 and 2 become -1, 0 and 1.
             m.selectFileType(0);
             m.deleteRecordType();
         },
         {"FT001_A", "FT002_B", "FT003_C"},
         {"FT002_B", "FT003_C", "FT003_C"},
         "REC002", "REC003", "FT001_A", {"-1", "0", "1"},
         {"FT001_A", "FT002_B", "FT003_C"}},
        {"B's ending record type deleted: the header loses its end record",
         [](FileTypeEditorModel& m) {
             // REC003 ends the block of header REC002. The header stays, and its EndRecords key is
             // kept with an empty value.
             m.selectFileType(1);
             m.selectRecordType(2);
             m.deleteRecordType();
         },
         {"FT001_A", "FT002_B", "FT003_C"},
         {"FT002_B", "FT003_C", "FT003_C"},
         "REC002", "", "FT001_A", {"0", "1", "2"},
         {"FT001_A", "FT002_B", "FT003_C"}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are written afresh for each case, as the save of the case before has
        // renumbered them.
        seed(kViewer, kFoldStructs, kExtracts);
        // New view states drop the records of the case before, so the document names compared
        // below belong to this case alone.
        states = std::make_unique<DocumentViewStates>(*host);
        states->panelVisible = true;
        openDocuments({"FT001_A", "FT002_B", "FT003_C"});
        // The model is shared by the cases and would otherwise still show the entries of the last
        // one.
        reopen(model);
        c.edit(model);
        ASSERT_TRUE(save().saved);

        const IniDocument viewer = file(ConfigFile::Viewer);
        EXPECT_EQ(splitText(value(viewer, "Base", "FileTypes"), std::string_view(",")), c.fileTypes);
        const IniDocument folds = file(ConfigFile::FoldStructs);
        std::vector<std::string> foldFileTypes;
        for (int i = 1; i <= 3; ++i) foldFileTypes.push_back(value(folds, FoldStructs::sectionName(i), "FileType"));
        EXPECT_EQ(foldFileTypes, c.foldFileTypes);
        // The expected list holds a single header in each case, so the text can serve directly as
        // the prefix of the keys below.
        const std::string headers = value(folds, "FS001", "HeaderRecords");
        EXPECT_EQ(headers, c.fs001Headers);
        EXPECT_EQ(value(folds, "FS001", headers + "_EndRecords"), c.fs001Ends);
        // Read under the header's new key: when B's record types swap, the 4 stored as
        // REC002_Priority has to turn up as REC003_Priority.
        EXPECT_EQ(value(folds, "FS001", headers + "_Priority"), "4") << "the header keeps its values";
        EXPECT_EQ(value(folds, "FS001", headers + "_Recursive"), "Y");
        const IniDocument extracts = file(ConfigFile::Extracts);
        EXPECT_EQ(value(extracts, "T", "FileType"), c.templateFileType);
        EXPECT_EQ((std::vector<std::string>{value(extracts, "T", "00_Record"), value(extracts, "T", "01_Record"),
                                            value(extracts, "T", "02_Record")}),
                  c.templateRecords);
        // Moving or deleting record types changes which record an item names, but not the field
        // within it.
        EXPECT_EQ(value(extracts, "T", "02_Field"), "2");
        EXPECT_EQ(documentFileTypes(), c.documents);
        // Of these cases only the one that deletes B leaves FS001 without a file type, and only
        // there is the person told. The other saves must stay silent.
        if (c.foldFileTypes[0].empty()) {
            // A structure of a deleted file type: said, and left naming none.
            ASSERT_EQ(services.calls.size(), 1u);
            EXPECT_NE(services.calls[0].text.find(L"FoldStructs.ini [FS001]"), std::wstring::npos);
        } else {
            EXPECT_TRUE(services.calls.empty());
        }
        // The services are shared by the cases too. Calls left in the list would break the counts
        // of the next case.
        services.calls.clear();
    }
}

TEST_F(FileTypeEditorSaveTest, FromTheDefaultSetASaveAddsTheEditedDefaultsAndKeepsTheUsersFileTypes) {
    seed(kViewer, kFoldStructs, kExtracts);
    // The default set names two file types that the user's file does not have, so each name in the
    // saved list shows where it came from.
    installDefault("Viewer.ini", "[Base]\r\nFileTypes=FT001_D,FT002_E\r\n\r\n[FT001_D]\r\nFileLabel=D\r\n\r\n"
                                 "[FT002_E]\r\nFileLabel=E\r\n");
    // Has to come before reopening: the editor loads the set that is active when it opens, here D
    // and E.
    ConfigStore::useDefaultSet();
    reopen(model);
    ASSERT_EQ(model.state().fileTypes.count(), 2);
    ASSERT_FALSE(model.selectFileType(1).refused);
    // Left in the form without being accepted. The save takes it in all the same, as the delimiter
    // read back from FT004_E shows.
    model.editFileType([](auto& form) { form.delimiter = ";"; });
    // The editor stays with the set it was opened on. Although the active set has changed, the
    // save still treats its entries as defaults to be added.
    ConfigStore::usePrimarySet();  // one of the user's documents became current

    // No answer has been scripted yet, which counts as declining. The save is refused and the
    // user's file keeps its exact text.
    EXPECT_TRUE(model.save().refused);  // No
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_NE(services.calls[0].text.find(L"E (added)"), std::wstring::npos);
    EXPECT_EQ(services.calls[0].text.find(L"D (added)"), std::wstring::npos) << "D was not edited";
    EXPECT_EQ(readFile(primary(ConfigFile::Viewer)), kViewer);

    services.confirmAnswers = {true};
    ASSERT_TRUE(model.save().saved);
    // E was second in the default set but is appended behind the user's three, so FT002_E is
    // written as FT004_E.
    EXPECT_EQ(value(file(ConfigFile::Viewer), "Base", "FileTypes"), "FT001_A,FT002_B,FT003_C,FT004_E");
    EXPECT_EQ(value(file(ConfigFile::Viewer), "FT004_E", "Delimiter"), ";");
    // Appending renumbers none of the user's file types, so their structures keep the names they
    // had.
    EXPECT_EQ(value(file(ConfigFile::FoldStructs), "FS001", "FileType"), "FT002_B");
    EXPECT_EQ(model.state().fileTypes.count(), 4) << "the editor shows the primary file now";
    // Index 3 is the E just added, so the person stays on the file type that was being edited.
    EXPECT_EQ(model.state().fileTypes.selected, 3);
    EXPECT_TRUE(model.state().configClean());
}

TEST_F(FileTypeEditorSaveTest, ReloadPrimaryReadsThePrimaryFileWhileTheDefaultSetIsActive) {
    seed(kViewer, kFoldStructs, kExtracts);
    installDefault("Viewer.ini", "[Base]\r\nFileTypes=FT001_D\r\n\r\n[FT001_D]\r\nFileLabel=D\r\n");
    ConfigStore::useDefaultSet();
    reopen(model);
    // One entry shows that the default set was loaded. The three after the reload can then only
    // come from the primary file.
    ASSERT_EQ(model.state().fileTypes.count(), 1);
    ASSERT_FALSE(model.reload().refused);
    EXPECT_EQ(model.state().fileTypes.count(), 3);
    EXPECT_EQ(model.state().session.source, EditingSession::Source::Primary);
}

TEST_F(FileTypeEditorSaveTest, ARenamedFileTypeUnknownToTheMapIsReattachedBySuffix) {
    // FS003 names FT009_C, a name that was not in the saved file: the suffix rule finds C.
    seed(kViewer, kFoldStructs, kExtracts);
    reopen(model);
    // Saved with no edit at all: the re-linking belongs to each save. FT009_C and FT003_C differ
    // in number but share what follows it.
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(value(file(ConfigFile::FoldStructs), "FS003", "FileType"), "FT003_C");
}

// What a deleted file type's fold structure and template name after the save, when another
// file type is written under its old section name.
TEST_F(FileTypeEditorSaveTest, ADeletedFileTypesReferencesNeverPassToAnotherFileType) {
    // Two labels that differ only in case give the same name part, ORDERS, so the number alone
    // keeps the sections apart. Once the first is deleted, the second is written under exactly the
    // name the first had.
    const std::string viewer =
        "[Base]\r\nFileTypes=FT001_ORDERS,FT002_ORDERS\r\n\r\n"
        "[FT001_ORDERS]\r\nFileLabel=Orders\r\nDelimiter=|\r\nRecordTypes=REC001\r\nREC001_Marker=^O\r\n\r\n"
        "[FT002_ORDERS]\r\nFileLabel=orders\r\nDelimiter=,\r\nRecordTypes=REC001\r\nREC001_Marker=^o\r\n";
    const std::string folds =
        "[Base]\r\nFoldStructCount=2\r\n\r\n[FS001]\r\nFileType=FT001_ORDERS\r\nFileLabel=Orders\r\n"
        "HeaderRecords=REC001\r\n\r\n[FS002]\r\nFileType=FT002_ORDERS\r\nFileLabel=orders\r\nHeaderRecords=REC001\r\n";
    const std::string extracts = "[T]\r\nFileType=FT001_ORDERS\r\nLineItemCount=1\r\n00_Record=0\r\n00_Field=0\r\n";
    // Expected names for the two structures and the template; an empty one means that the
    // reference was cut.
    struct Case {
        const char* name;
        std::function<void(FileTypeEditorModel&)> edit;
        std::string fs001, fs002, templateFileType;
    };
    const Case cases[] = {
        {"Orders deleted while orders exists: orders is written as FT001_ORDERS but takes nothing of Orders",
         [](FileTypeEditorModel& m) {
             // FS001 and T named the deleted file type and must end up empty, while FS002 follows
             // its own from FT002_ORDERS to FT001_ORDERS. Matching by name alone would wrongly
             // leave FS001 and T attached.
             m.selectFileType(0);
             m.deleteFileType();
         },
         "", "FT001_ORDERS", ""},
        {"Orders replaced by its edited clone: the clone keeps Orders' structure and template",
         [](FileTypeEditorModel& m) {
             // After the deletion, orders is at index 0 and the clone at index 1. The clone gets
             // the label Orders and is moved up, so it is written first, as FT001_ORDERS, and
             // orders stays FT002_ORDERS.
             m.selectFileType(0);
             m.cloneFileType();
             m.editFileType([](auto& form) { form.delimiter = ";"; });
             m.acceptFileType();
             m.selectFileType(0);
             m.deleteFileType();
             m.selectFileType(1);
             m.editFileType([](auto& form) { form.label = L"Orders"; });
             m.acceptFileType();
             m.moveFileType(true);
         },
         "FT001_ORDERS", "FT002_ORDERS", "FT001_ORDERS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed(viewer, folds, extracts);
        reopen(model);
        c.edit(model);
        ASSERT_TRUE(save().saved);
        EXPECT_EQ(value(file(ConfigFile::FoldStructs), "FS001", "FileType"), c.fs001);
        EXPECT_EQ(value(file(ConfigFile::FoldStructs), "FS002", "FileType"), c.fs002);
        EXPECT_EQ(value(file(ConfigFile::Extracts), "T", "FileType"), c.templateFileType);
        services.calls.clear();
    }
}

// The open Fold Structures Editor takes what the save did to FoldStructs.ini: the renamed
// sections and the suffix rule's re-link (FS003 named FT009_C, an old name of C), so that its
// own next save writes the file as the save left it.
// With an edit pending below it, a block whose header record type the save deleted leaves the
// open Fold Structures Editor as it leaves the file: the editor's next save holds what it shows.
TEST_F(FileTypeEditorSaveTest, ABlockOfADeletedHeaderLeavesAnOpenFoldStructuresEditorWithEditsPending) {
    seed(kViewer, kFoldStructs, kExtracts);
    ConfigFileButtons buttons{ExchangeKind::FoldStructs};
    // Kept apart from the services of the file type editor, so that questions and messages of the
    // two editors do not mix.
    ScriptedServices foldServices;
    FoldStructEditorModel folds(foldServices, files, buttons);
    // Opened before the file type editor saves, so it holds the structures as they were and has to
    // be told what changed.
    folds.open();
    folds.selectStruct(0);  // FS001: B's REC002 block, ended by REC003
    folds.selectBlock(0);
    folds.newTerm();
    // Makes sure that there is a pending edit, without which the check after the renames would
    // pass for nothing.
    ASSERT_FALSE(folds.state().terms.clean);
    reopen(model);
    model.selectFileType(1);
    // Index 1 is REC002, the header of the only block in FS001. Deleting it removes the block
    // itself, not just an end record.
    model.selectRecordType(1);
    model.deleteRecordType();
    const auto effects = save();
    ASSERT_TRUE(effects.saved);
    // The fixture's save hands the names to the documents only, so the open fold editor has to be
    // given them here.
    folds.applyRenames(*effects.saved);
    EXPECT_TRUE(folds.state().blocks.entries.empty());
    EXPECT_TRUE(folds.state().terms.clean) << "the pending terminator went with its block";
    ASSERT_TRUE(folds.save().saved);
    ConfigFileButtons otherButtons{ExchangeKind::FoldStructs};
    // A second editor loads what the first one wrote, so the comparison is between the file and
    // what the first editor shows.
    FoldStructEditorModel again(foldServices, files, otherButtons);
    again.open();
    // An ASSERT, because the next line indexes both lists and needs them to agree in length.
    ASSERT_EQ(again.state().structs.entries.size(), folds.state().structs.entries.size());
    EXPECT_EQ(again.state().structs.entries[0].blocks.size(), folds.state().structs.entries[0].blocks.size());
}

TEST_F(FileTypeEditorSaveTest, AnOpenFoldStructuresEditorFollowsTheSaveAndItsNextSaveDetachesNothing) {
    seed(kViewer, kFoldStructs, kExtracts);
    ConfigFileButtons buttons{ExchangeKind::FoldStructs};
    ScriptedServices foldServices;
    FoldStructEditorModel folds(foldServices, files, buttons);
    // From here on the editor holds FT002_B, FT003_C and FT009_C in memory, all of them names that
    // the save below makes out of date.
    folds.open();
    reopen(model);
    model.selectFileType(2);
    model.moveFileType(true);  // C before B: both renumbered
    auto effects = save();
    ASSERT_TRUE(effects.saved);
    const std::string written = readFile(primary(ConfigFile::FoldStructs));
    // The file type save has already re-linked FS003 on disk. The rest of the test shows that the
    // fold editor does not undo this.
    ASSERT_EQ(value(file(ConfigFile::FoldStructs), "FS003", "FileType"), "FT002_C");
    // Without this step the editor's own save would write back the names it loaded, none of which
    // is listed any more.
    folds.applyRenames(*effects.saved);
    // Turning the flag over guarantees a real change, whichever value it had. It still has to be
    // accepted into the structure before the save.
    folds.setAutoApply(!folds.state().structs.edit.autoApply);  // something of its own to save
    folds.acceptStruct();
    ASSERT_TRUE(folds.save().saved);
    const IniDocument after = file(ConfigFile::FoldStructs);
    // B went from second to third place and C from third to second, so FT002_B becomes FT003_B and
    // FT003_C becomes FT002_C.
    EXPECT_EQ(value(after, "FS001", "FileType"), "FT003_B");
    EXPECT_EQ(value(after, "FS002", "FileType"), "FT002_C");
    EXPECT_EQ(value(after, "FS003", "FileType"), "FT002_C") << "the re-linked structure stays attached";
}
