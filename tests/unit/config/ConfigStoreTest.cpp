/*
 * Runs the ConfigStore functions against real files and checks both what they return and what is
 * left on the disk. A test lays out default copies and the user's files, starts the store on the
 * two folders, then reads, writes or backs up through it. The folders and the choice between the
 * user's and the default set are state that the store keeps between calls. Files that the start is
 * to seed, take over or leave alone must therefore be there before it runs, while files written
 * afterwards test plain reading.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <regex>

#include "ConfigFixture.h"
#include "config/IniEngine.h"
#include "config/TextConvert.h"
#include "headless/HeadlessHost.h"
#include "config/Utf16Bytes.h"

using namespace ConfigStore;

namespace {

// The order is that of the store's slots 0 to 5: the first test compares primaryPath(slot) with
// the name at the same index, so a name moved here no longer matches its slot.
const char* const kFiles[] = {"Viewer.ini",   "Themes.ini",     "Preferences.ini",
                              "Extracts.ini", "FieldTypes.ini", "FoldStructs.ini"};

}  // namespace

class ConfigStoreTest : public ConfigFixture {};

TEST_F(ConfigStoreTest, FirstStartCreatesTheFoldersAndSeedsEveryFile) {
    // Each default copy holds its own file name, so a copy seeded under the wrong name shows up
    // when it is read back.
    for (const char* name : kFiles) installDefault(name, std::string("[From]\r\nFile=") + name + "\r\n");
    HeadlessHost host(home, config);
    ConfigStore::initialize(host);

    EXPECT_TRUE(std::filesystem::is_directory(config / "Tavrel" / "Backup"));
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(primaryPath(slot), config / "Tavrel" / kFiles[slot]);
        EXPECT_EQ(readString("From", "File", "", primaryPath(slot)), kFiles[slot]);
    }
    // A slot number on either side of 0 to 5 gives an empty path.
    EXPECT_TRUE(primaryPath(6).empty());
    EXPECT_TRUE(primaryPath(-1).empty());
    EXPECT_FALSE(defaultSetActive());
}

TEST_F(ConfigStoreTest, OlderThemesFileIsTakenOverAndUserFilesAreNeverOverwritten) {
    installDefault("Themes.ini", "[Base]\r\nThemes=Default\r\n");
    installDefault("Viewer.ini", "[Base]\r\nFileTypes=DEFAULT\r\n");
    // Themes.dat is the older name of the theme file. It has to become Themes.ini before missing
    // files are seeded; otherwise the default copy would take the place and the list below would
    // read "Default", not "Mine".
    writeFile(config / "Tavrel" / "Themes.dat", "[Base]\r\nThemes=Mine\r\n");
    writeFile(config / "Tavrel" / "Viewer.ini", "[Base]\r\nFileTypes=MINE\r\n");
    initialize();

    EXPECT_FALSE(std::filesystem::exists(config / "Tavrel" / "Themes.dat"));
    EXPECT_EQ(themeNames(), (std::vector<std::wstring>{L"Mine"}));
    EXPECT_EQ(readString("Base", "FileTypes"), "MINE");
    // A missing default copy leaves the file missing.
    EXPECT_FALSE(std::filesystem::exists(primary(ConfigFile::Extracts)));
}

// The configuration folder's place is taken by a file: nothing can be created or written,
// and every read gives its default.
TEST_F(ConfigStoreTest, UnwritableConfigurationFolderGivesDefaultsAndNoCrash) {
    // With a plain file at the path of the configuration folder, no Tavrel folder can be made
    // beneath it, whatever rights the test runs with.
    writeFile(config, "not a folder");
    initialize();
    EXPECT_FALSE(writeString("Base", "FileTypes", std::string_view("A")));
    EXPECT_EQ(readString("Base", "FileTypes", "fallback"), "fallback");
    EXPECT_EQ(readInt("Base", "Count", 7), 7);
    // The starting text shows that a read without a file returns 0 and leaves the caller's string
    // as it was, rather than clearing it.
    std::string names = "unchanged";
    EXPECT_EQ(sectionNames({}, names), 0);
    EXPECT_EQ(names, "unchanged");
    EXPECT_TRUE(readWholeFile().empty());
    EXPECT_FALSE(writeWholeFile(std::wstring_view(L"[Base]"), primary(ConfigFile::Viewer)));
    EXPECT_TRUE(backupFile(primary(ConfigFile::Viewer)).empty());
}

TEST_F(ConfigStoreTest, TypedReadsOfSingleValues) {
    initialize();
    writeFile(primary(ConfigFile::Viewer),
              "[Base]\r\nFileTypes=A,,B,\r\nNum=12ab\r\nWord=abc\r\nEmpty=\r\n"
              "[FT001_X]\r\nDelimiter=<TAB>\r\n[FT002]\r\nDelimiter=<US>\r\n[FT003]\r\nDelimiter=<tab>\r\n"
              "[FT004]\r\nDelimiter=||\r\n[L]\r\nLabel=Caf\xC3\xA9\r\n");
    // Only a missing key gives the default. A value that is there is read as far as its leading
    // digits go: "12ab" gives 12, while "abc" and an empty value give 0.
    EXPECT_EQ(readInt("Base", "Missing", 5), 5);
    EXPECT_EQ(readInt("Base", "Word", 5), 0);
    EXPECT_EQ(readInt("Base", "Num", 5), 12);
    EXPECT_EQ(readInt("Base", "Empty", 5), 0);
    EXPECT_EQ(readInt(std::wstring_view(L"Base"), "Num", 5), 12);
    // Empty items are dropped, so "A,,B," gives two items, not four.
    EXPECT_EQ(readList("Base", "FileTypes"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(readWString("L", "Label"), L"Caf\u00E9");
    // Section and key are found without regard to case: "l" and "label" reach [L] and Label.
    EXPECT_EQ(readWString(std::wstring_view(L"l"), "label"), L"Caf\u00E9");

    // Names such as <TAB> and <US> are translated in capitals only, so <tab> stays five plain
    // characters. With translate off the text comes back as stored, and a section that does not
    // exist gives an empty delimiter.
    const struct {
        const char* section;
        bool translate;
        std::string expected;
    } delimiters[] = {
        {"FT001_X", true, "\t"}, {"FT002", true, "\x1F"},     {"FT003", true, "<tab>"},
        {"FT004", true, "||"},   {"FT001_X", false, "<TAB>"}, {"Nowhere", true, ""},
    };
    for (const auto& d : delimiters)
        EXPECT_EQ(readDelimiter(d.section, {}, d.translate), d.expected) << d.section;

    std::string names;
    // An empty path stands for the viewer file here. The return value is the number of names; the
    // string gets them joined with a comma after each, the last one included.
    EXPECT_EQ(sectionNames({}, names), 6);
    EXPECT_EQ(names, "Base,FT001_X,FT002,FT003,FT004,L,");
    // A key with an empty value is counted and listed like the others.
    EXPECT_EQ(keyNames("Base", {}, names), 4);
    EXPECT_EQ(names, "FileTypes,Num,Word,Empty,");
    EXPECT_EQ(keyList("L"), (std::vector<std::wstring>{L"Label"}));
}

TEST_F(ConfigStoreTest, ReadStyleTakesSixteenCharactersByPositionOrTheHostDefaults) {
    initialize();
    writeFile(primary(ConfigFile::Themes),
              "[T]\r\nA=FFFFFF 000000 10\r\nLong=0000FF 00ff00 01 and more\r\nShort=FFFFFF 000000 1\r\n");
    HeadlessHost host(home, config);
    // The two colours come back in the opposite order: a style that falls back holds the second
    // argument first, as the last check shows.
    host.setDefaultColours(0x111111, 0xEEEEEE);
    StyleValue style;
    readStyle("T", "A", {}, style, host);
    // The value is read by position: characters 0 to 5 and 7 to 12 are hex colours, 14 and 15
    // single flags. "FFFFFF 000000 10" gives 0xFFFFFF, 0, 1 and 0.
    EXPECT_EQ(style, (StyleValue{0xFFFFFF, 0, 1, 0}));
    readStyle("T", "Long", {}, style, host);
    // Small hex digits are accepted, and text after the sixteenth character is ignored.
    EXPECT_EQ(style, (StyleValue{0x0000FF, 0x00FF00, 0, 1}));
    // "FFFFFF 000000 1" has 15 characters, one too few, so the whole value is dropped as if the
    // key were missing; its colours are not used in part. Both flags are then 1.
    for (const char* key : {"Short", "Missing"}) {
        readStyle("T", key, {}, style, host);
        EXPECT_EQ(style, (StyleValue{0xEEEEEE, 0x111111, 1, 1})) << key;
    }
}

TEST_F(ConfigStoreTest, ActiveSetFollowsWhereAFileTypeIsDefined) {
    installDefault("Viewer.ini",
                   "[Base]\r\nFileTypes=FT001_DEFAULT_ONLY\r\n[FT001_DEFAULT_ONLY]\r\nFileLabel=D\r\n");
    installDefault("Themes.ini", "[Base]\r\nThemes=DefaultTheme\r\n");
    initialize();
    // Written after the start, over the seeded copy, so that the user's file and the default copy
    // define different file types.
    writeFile(primary(ConfigFile::Viewer),
              "[Base]\r\nFileTypes=FT001_MINE\r\n[FT001_MINE]\r\nFileLabel=M\r\n");

    // The type is not in the user's file but is in the default copy, so the store switches to the
    // default set.
    selectSetForFileType("FT001_DEFAULT_ONLY");
    EXPECT_TRUE(defaultSetActive());
    EXPECT_EQ(activePath(ConfigFile::Viewer), defaultPath(ConfigFile::Viewer));
    EXPECT_EQ(activePath(ConfigFile::Themes), home / "Tavrel" / "default_Themes.ini");
    EXPECT_EQ(activePath(ConfigFile::FoldStructs), defaultPath(ConfigFile::FoldStructs));
    // Preferences are the exception: they are read from the user's file even while the default set
    // is active.
    EXPECT_EQ(activePath(ConfigFile::Preferences), primary(ConfigFile::Preferences));
    EXPECT_EQ(readString("FT001_DEFAULT_ONLY", "FileLabel"), "D");

    selectSetForFileType("FT009_NOWHERE");
    EXPECT_FALSE(defaultSetActive());
    // The default set is switched on first, so that the false below proves a switch back and not a
    // state that never changed.
    useDefaultSet();
    selectSetForFileType("");
    EXPECT_FALSE(defaultSetActive());
    // A substring of the joined names is enough, as the test is written.
    useDefaultSet();
    // "MINE," matches the end of FT001_MINE together with the comma behind it in the joined names.
    // "ULT_ONLY" is part of FT001_DEFAULT_ONLY alone and so selects the default set.
    selectSetForFileType("MINE,");
    EXPECT_FALSE(defaultSetActive());
    selectSetForFileType("ULT_ONLY");
    EXPECT_TRUE(defaultSetActive());
}

TEST_F(ConfigStoreTest, WritesGoToTheFileAndLineBreaksAreRefused) {
    initialize();
    // Written as wide text and read back as narrow text: both forms reach the same stored value.
    EXPECT_TRUE(writeString("Styles", "Currency", std::wstring_view(L"0000FF 000000 10"),
                            primary(ConfigFile::FieldTypes)));
    EXPECT_EQ(readFieldTypeStyle(std::wstring_view(L"Currency")), "0000FF 000000 10");
    // Written as it stands, this value would end its line and start a section [Injected]. The
    // write is refused as a whole, and the next check finds the earlier value still there.
    EXPECT_FALSE(writeString("Styles", "Currency", std::string_view("x\r\n[Injected]"),
                             primary(ConfigFile::FieldTypes)));
    EXPECT_EQ(readFieldTypeStyle("Currency"), "0000FF 000000 10");
    EXPECT_TRUE(deleteKey("Styles", "Currency", primary(ConfigFile::FieldTypes)));
    // A deleted key reads as empty, as does a key whose section is deleted further down.
    EXPECT_EQ(readFieldTypeStyle("Currency"), "");
    EXPECT_TRUE(
        writeString("FS001", "FileType", std::string_view("FT001_A"), primary(ConfigFile::FoldStructs)));
    EXPECT_EQ(readFoldText("FS001", "FileType"), "FT001_A");
    EXPECT_TRUE(deleteSection("FS001", primary(ConfigFile::FoldStructs)));
    EXPECT_EQ(readFoldText("FS001", "FileType"), "");
    EXPECT_EQ(foldStructCount(), 0);
}

// Every value a writer stores reads back unchanged: edge blanks and an enclosing pair of quotes
// are kept by writing the value in double quotes; every other value is written as it stands.
TEST_F(ConfigStoreTest, ValuesReadBackExactlyAsWritten) {
    initialize();
    // A read takes off blanks at the edges and then one enclosing pair of quotes. The value "x"
    // with its quotes is therefore stored with a second pair around it: the read removes the outer
    // pair and the inner one survives. A lone quote, or a quote at one end only, is no pair and
    // needs no protection.
    const struct {
        const char* what;
        std::string value;
        std::string line;  // as it stands in the file
    } cases[] = {
        {"space delimiter", " ", "Value=\" \""},
        {"tab delimiter", "\t", "Value=\"\t\""},
        {"marker with a trailing space", "^A ", "Value=\"^A \""},
        {"prefix with spaces", " launched ", "Value=\" launched \""},
        {"double-quoted value", "\"x\"", "Value=\"\"x\"\""},
        {"single-quoted value", "'x'", "Value=\"'x'\""},
        {"two quotes", "\"\"", "Value=\"\"\"\""},
        {"lone quote", "\"", "Value=\""},
        {"quote at one end only", "'open", "Value='open"},
        {"empty value", "", "Value="},
        {"inner quotes", "say \"hi\" now", "Value=say \"hi\" now"},
        {"plain text", "Name:", "Value=Name:"},
    };
    const Path file = primary(ConfigFile::Extracts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeString("T", "Value", std::string_view(c.value), file));
        // The default differs from all the values in the table, so the empty value is told apart
        // from a key that was not found.
        EXPECT_EQ(readString("T", "Value", "<missing>", file), c.value);
        EXPECT_EQ(readWString("T", "Value", "<missing>", file), utf8ToWide(c.value));
        // The line ends on both sides make this a match of the whole line; without them, extra
        // quotes or blanks at its end could go unnoticed.
        EXPECT_NE(readWholeFile(file).find("\r\n" + c.line + "\r\n"), std::string::npos) << readWholeFile(file);
    }
    // Lists split the value as read: items keep their blanks.
    ASSERT_TRUE(writeString("T", "List", std::string_view(" a, b "), file));
    // The edge blanks survive storage because the value is quoted in the file, and splitting at
    // the comma does not trim the items.
    EXPECT_EQ(readList("T", "List", "", file), (std::vector<std::string>{" a", " b "}));
    // Names with edge blanks: the section and key are listed and found as written, and a name
    // with stray blanks still finds the plain one.
    ASSERT_TRUE(writeString(" abc ", " key ", std::wstring_view(L"v"), file));
    EXPECT_EQ(sectionList(file), (std::vector<std::string>{"T", " abc "}));
    EXPECT_EQ(keyList(" abc ", file), (std::vector<std::wstring>{L" key "}));
    EXPECT_EQ(readString(" abc ", " key ", "", file), "v");
    // "Name:" is what the last case of the loop left under Value.
    EXPECT_EQ(readString(" T ", "Value", "<missing>", file), "Name:");
}

TEST_F(ConfigStoreTest, WholeFilesAreWrittenByteForByteAndSeenByTheNextRead) {
    initialize();
    writeFile(primary(ConfigFile::Viewer), "[Base]\r\nFileTypes=OLD\r\n");
    // This read comes before the write so that content the store might have kept from the old file
    // would show in the last check.
    EXPECT_EQ(readString("Base", "FileTypes"), "OLD");
    // The last line ends in a bare line feed, which must reach the disk unchanged: line ends are
    // not converted, only the characters, from wide text to UTF-8.
    std::wstring text = L"[Base]\r\nFileTypes=NEW\r\nLabel=Caf\u00E9\n";
    EXPECT_TRUE(writeWholeFile(text, primary(ConfigFile::Viewer)));
    EXPECT_EQ(readWholeFile(), "[Base]\r\nFileTypes=NEW\r\nLabel=Caf\xC3\xA9\n");
    EXPECT_EQ(readString("Base", "FileTypes"), "NEW");
}

TEST_F(ConfigStoreTest, NormalizeEncodingLeavesABackupAndPlainUtf8) {
    initialize();
    const std::string expected = "[Base]\r\nLabel=Caf\xC3\xA9\r\n";
    // The kind is what detectBom returns: 1 for the UTF-8 mark, 2 and 3 for the two UTF-16 forms,
    // 0 for no mark.
    const struct {
        std::string bytes;
        int kind;
    } cases[] = {
        {utf16Bytes(u"[Base]\r\nLabel=Caf\u00E9\r\n", false), 2},
        {utf16Bytes(u"[Base]\r\nLabel=Caf\u00E9\r\n", true), 3},
        {"\xEF\xBB\xBF" + expected + std::string(1, '\0') + "junk after a zero", 1},
    };
    std::filesystem::path file = config / "Tavrel" / "Exchange.ini";
    for (const auto& c : cases) {
        // The folder is emptied for each case, so the one backup found below belongs to this case;
        // the conversion has to make the folder again.
        std::filesystem::remove_all(backupFolder());
        writeFile(file, c.bytes);
        EXPECT_EQ(detectBom(file), c.kind);
        EXPECT_TRUE(normalizeEncoding(file));
        EXPECT_EQ(detectBom(file), 0);
        EXPECT_EQ(readFile(file), expected) << c.kind;
        // This must stop the test on failure: directory_iterator throws on a folder that does not
        // exist.
        ASSERT_TRUE(std::filesystem::exists(backupFolder()));
        auto backup = std::filesystem::directory_iterator(backupFolder())->path();
        // The backup holds the bytes from before the conversion, with the mark and the part after
        // the zero.
        EXPECT_EQ(readFile(backup), c.bytes);
    }

    std::filesystem::remove_all(backupFolder());
    // A file already in plain UTF-8 counts as a success, is not rewritten and gets no backup. The
    // check below accepts a missing backup folder as well as an empty one.
    writeFile(file, expected);
    EXPECT_TRUE(normalizeEncoding(file));
    EXPECT_EQ(readFile(file), expected);
    EXPECT_FALSE(std::filesystem::exists(backupFolder()) && !std::filesystem::is_empty(backupFolder()));
    EXPECT_EQ(detectBom(config / "missing.ini"), 0);
    writeFile(file, "\xFF");
    EXPECT_EQ(detectBom(file), 0);  // too short for a mark
}

TEST_F(ConfigStoreTest, BackupNamesCarryTheTimeAndKeepThePercentSign) {
    initialize();
    std::filesystem::path file = config / "Tavrel" / "Viewer.ini";
    writeFile(file, "[Base]\r\n");
    std::string name = pathToUtf8(backupFile(file).filename());
    // Name, eight digits, six digits, extension: the time goes between the stem and the extension,
    // so the backup is still an .ini file.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Viewer_\d{8}_\d{6}\.ini)"))) << name;

    // The stem is cut to its first 30 characters, "A_very_long_name_of_fifty%d_ch". The %d among
    // them must come through as text; a name used as a printf format would lose it.
    std::filesystem::path odd = config / "Tavrel" / "A_very_long_name_of_fifty%d_characters_or_more_here.ini";
    writeFile(odd, "x");
    name = pathToUtf8(backupFile(odd).filename());
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(A_very_long_name_of_fifty%d_ch_\d{8}_\d{6}\.ini)")))
        << name;
    EXPECT_EQ(readFile(backupFolder() / pathFromUtf8(name)), "x");

    // Characters, not bytes or UTF-16 units, are counted: the 30th, beyond U+FFFF, stays whole.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // 29 letters and the emoji make exactly 30 characters, though the emoji alone takes 4 bytes in
    // UTF-8 and 2 units in UTF-16; "tail" is cut off.
    std::filesystem::path wide = config / "Tavrel" / pathFromUtf8(std::string(29, 'e') + emoji + "tail.ini");
    writeFile(wide, "y");
    name = pathToUtf8(backupFile(wide).filename());
    EXPECT_TRUE(name.starts_with(std::string(29, 'e') + emoji + "_")) << name;

    // Backups within one second never replace one another: the later ones get "_2", "_3"
    // before the extension, and each keeps the file as it was.
    std::filesystem::path first, second, third;
    // Three backups can fall on both sides of a change of second, and then the later ones need no
    // number. Such a try proves nothing, so it is repeated, up to five times in all.
    bool sameSecond = false;
    for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt) {
        // Backups of an earlier try would hold names of the same second and shift the numbers, so
        // the folder is cleared first.
        std::filesystem::remove_all(backupFolder());
        writeFile(file, "first");
        first = backupFile(file);
        writeFile(file, "second");
        second = backupFile(file);
        writeFile(file, "third");
        third = backupFile(file);
        const std::string stem = pathToUtf8(first.stem());
        sameSecond = pathToUtf8(second.filename()) == stem + "_2.ini" &&
                     pathToUtf8(third.filename()) == stem + "_3.ini";
    }
    ASSERT_TRUE(sameSecond) << first << " " << second << " " << third;
    EXPECT_EQ(readFile(first), "first");
    EXPECT_EQ(readFile(second), "second");
    EXPECT_EQ(readFile(third), "third");
}

// Two processes backing up the same file in the same second: each backup gets a name of its
// own and holds the whole file (the name used to be taken between the look and the copy, and
// the backup refused).
TEST_F(ConfigStoreTest, BackupsOfTwoProcessesAtOnceAreAllMadeWholeUnderNamesOfTheirOwn) {
    initialize();
    const std::filesystem::path file = config / "Tavrel" / "Viewer.ini";
    // The text is long enough that a backup cut short or mixed with another would differ from it
    // in the comparison below.
    const std::string text = "[Base]\r\nFileTypes=" + std::string(50000, 'x') + "\r\n";
    writeFile(file, text);
    constexpr int kEach = 100;
    std::vector<pid_t> children;
    for (int n = 0; n < 2; ++n) {
        // The store is started before the fork, so both children work with the same folders
        // without starting it themselves.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A failed EXPECT in a child would not reach the parent's test result, so the child
            // counts the refused backups and reports through its exit code. It leaves with _exit,
            // which skips the clean-up at exit that belongs to the parent.
            int failed = 0;
            for (int i = 0; i < kEach; ++i) failed += backupFile(file).empty() ? 1 : 0;
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // The parent waits for both children before it looks into the folder; otherwise it could
        // count too few backups or read one still being written.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a backup was refused";
    }
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(backupFolder())) {
        ++backups;
        EXPECT_EQ(readFile(entry.path()), text) << entry.path();
    }
    // 2 * 100 = 200 files: a backup that replaced one of the other process would leave fewer, even
    // though both calls had reported success.
    EXPECT_EQ(backups, 2 * kEach);
}

// The command-line tool's use: nothing in the configuration folder is created, changed or
// re-seeded; a missing file is read from its default copy, a marked one as it is.
TEST_F(ConfigStoreTest, ReadOnlyUseWritesNothingAndReadsMissingFilesFromTheDefaultCopies) {
    // The word "default" in the text tells a value read from a default copy from one read from the
    // user's folder.
    for (const char* name : kFiles) installDefault(name, std::string("[From]\r\nFile=default ") + name + "\r\n");
    const std::filesystem::path folder = config / "Tavrel";
    writeFile(folder / "Viewer.ini", utf16Bytes(u"[From]\r\nFile=mine \u00E9\r\n", false));
    writeFile(folder / "Themes.dat", "[Base]\r\nThemes=Old\r\n");
    writeFile(folder / "Extracts.ini", "\xEF\xBB\xBF[From]\r\nFile=marked\r\n");
    // Maps each name in the folder to its content, with "folder" for a folder, so comparing two
    // snapshots shows a file created, changed, renamed or removed. The key is the name without its
    // path, so the names have to differ across subfolders.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            files[pathToUtf8(entry.path().filename())] = entry.is_regular_file() ? readFile(entry.path()) : "folder";
        return files;
    };
    const auto before = snapshot();

    initializeFolders(home / "Tavrel", folder, FolderUse::ReadOnly);
    EXPECT_EQ(readString("From", "File", "", primaryPath(ConfigFile::Viewer)), "mine \xC3\xA9");
    // The older theme file is read where it is; taking it over would rename it, and the snapshot
    // would differ.
    EXPECT_EQ(themeNames(primaryPath(ConfigFile::Themes)), (std::vector<std::wstring>{L"Old"}));
    EXPECT_EQ(readString("From", "File", "", primaryPath(ConfigFile::Extracts)), "marked");
    EXPECT_EQ(readString("From", "File", "", primaryPath(ConfigFile::FoldStructs)), "default FoldStructs.ini");
    // For a missing file primaryPath itself gives the default copy, so callers read it without a
    // special case.
    EXPECT_EQ(primaryPath(ConfigFile::Preferences), defaultPath(ConfigFile::Preferences));
    // Listed in slot order. Themes is not among them, because Themes.dat serves in its place.
    EXPECT_EQ(missingFiles(), (std::vector<ConfigFile>{ConfigFile::Preferences, ConfigFile::FieldTypes,
                                                      ConfigFile::FoldStructs}));

    // Reports success although the file stays in UTF-16: the snapshot below proves that it was not
    // converted, and the read above that it can be used as it is.
    EXPECT_TRUE(normalizeEncoding(primaryPath(ConfigFile::Viewer)));
    EXPECT_FALSE(writeString("From", "File", std::string_view("x"), primaryPath(ConfigFile::Viewer)));
    // Here the path is that of the default copy, so the refusal has to cover the default folder
    // too. The snapshot covers only the user's folder, which is why the default file is checked by
    // itself at the end.
    EXPECT_FALSE(writeString("From", "File", std::string_view("x"), primaryPath(ConfigFile::Preferences)));
    EXPECT_FALSE(deleteKey("From", "File", primaryPath(ConfigFile::Extracts)));
    EXPECT_FALSE(deleteSection("From", primaryPath(ConfigFile::Extracts)));
    EXPECT_FALSE(writeWholeFile(std::string_view("x"), folder / "Viewer.ini"));
    EXPECT_TRUE(backupFile(folder / "Viewer.ini").empty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(readFile(home / "Tavrel" / "default_Preferences.ini"), "[From]\r\nFile=default Preferences.ini\r\n");

    // The plug-in's use on the same folder seeds and takes the older theme file over again.
    ConfigStore::initialize(home, config);
    // The writing start fills the gaps that read-only use only reported, so the same list is now
    // empty.
    EXPECT_TRUE(missingFiles().empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Preferences.ini"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Themes.ini"));
}

TEST_F(ConfigStoreTest, MissingEmptyAndTruncatedFilesReadAsDefaults) {
    initialize();
    EXPECT_EQ(readString("Base", "FileTypes", "dflt"), "dflt");  // missing
    writeFile(primary(ConfigFile::Viewer), "");
    EXPECT_EQ(readString("Base", "FileTypes", "dflt"), "dflt");
    EXPECT_TRUE(sectionList().empty());
    // The last line has no line end and still counts as a full line, so both items are read.
    writeFile(primary(ConfigFile::Viewer), "[Base]\r\nFileTypes=A,B");  // cut off mid-line
    EXPECT_EQ(readList("Base", "FileTypes"), (std::vector<std::string>{"A", "B"}));
    writeFile(primary(ConfigFile::Viewer), "[Base");
    // A section name without its closing bracket is taken up to the end of the text, so the
    // section is listed. It has no keys, and the read below gives its default.
    EXPECT_EQ(sectionList(), (std::vector<std::string>{"Base"}));
    EXPECT_EQ(readString("Base", "FileTypes", "dflt"), "dflt");
}
