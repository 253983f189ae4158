#include <gtest/gtest.h>

#include "config/IniDocument.h"

#include "config/Utf16Bytes.h"

namespace {

std::string valueOr(const IniDocument& document, std::string_view section, std::string_view key,
                    std::string fallback = "<missing>") {
    auto value = document.value(section, key);
    return value ? std::string(*value) : fallback;
}

}  // namespace

// The reading rules over one file that holds every irregular form at once.
TEST(IniDocumentTest, ReadsNamesAndValuesByThePrivateProfileRules) {
    const std::string text =
        "\xEF\xBB\xBF"
        "orphan=before any section\r\n"
        "[Base]\r\n"
        "  FileTypes =  A,B  \r\n"
        "; Comment=not a key\r\n"
        "no equals sign here\r\n"
        "Quoted=\"kept\"\r\n"
        "Single=  ' two blanks '  \r\n"
        "Unmatched=\"open'\r\n"
        "Lone=\"\r\n"
        "\" Quoted key \" = v\r\n"
        "Dup=first\r\n"
        "dup=second\r\n"
        "Empty=\r\n"
        "Zero=ab" +
        std::string(1, '\0') +
        "cd\r\n"
        "[ spaced ]  trailing text\n"
        "K=lf\r"
        "[open header\r\n"
        "K=inside open\r\n"
        "[BASE]\r\n"
        "FileTypes=duplicate section\r\n"
        "Extra=duplicate section key\r\n"
        "[Last]\r\n"
        "K=no final line end";
    IniDocument document = IniDocument::parse(text);

    EXPECT_EQ(valueOr(document, "base", "filetypes"), "A,B");
    EXPECT_EQ(valueOr(document, " Base ", " FileTypes"), "A,B");
    EXPECT_EQ(valueOr(document, "Base", "; Comment"), "<missing>");
    EXPECT_EQ(valueOr(document, "Base", "no equals sign here"), "<missing>");
    // One enclosing pair of matching quotes is removed, after trimming.
    EXPECT_EQ(valueOr(document, "Base", "Quoted"), "kept");
    EXPECT_EQ(valueOr(document, "Base", "Single"), " two blanks ");
    EXPECT_EQ(valueOr(document, "Base", "Unmatched"), "\"open'");
    EXPECT_EQ(valueOr(document, "Base", "Lone"), "\"");
    EXPECT_EQ(valueOr(document, "Base", " Quoted key "), "v");
    EXPECT_EQ(valueOr(document, "Base", "Quoted key"), "<missing>");
    EXPECT_EQ(valueOr(document, "Base", "DUP"), "first");
    EXPECT_EQ(valueOr(document, "Base", "Empty"), "");
    EXPECT_EQ(valueOr(document, "Base", "Zero"), "ab");
    EXPECT_EQ(valueOr(document, "Base", "Extra"), "<missing>");  // first of duplicate sections wins
    EXPECT_EQ(valueOr(document, "spaced", "K"), "lf");
    EXPECT_EQ(valueOr(document, "open header", "K"), "inside open");
    EXPECT_EQ(valueOr(document, "Last", "K"), "no final line end");
    EXPECT_EQ(valueOr(document, "", "orphan"), "<missing>");

    EXPECT_EQ(document.sectionNames(), (std::vector<std::string>{"Base", "spaced", "open header", "Last"}));
    EXPECT_EQ(document.keyNames("Base"),
              (std::vector<std::string>{"FileTypes", "Quoted", "Single", "Unmatched", "Lone", " Quoted key ",
                                        "Dup", "Empty", "Zero"}));
    // Nothing changed, so the text is the file without its byte-order mark, byte for byte.
    EXPECT_EQ(document.text(), text.substr(3));
}

TEST(IniDocumentTest, EditsChangeOnlyTheirLinesAndKeepEverythingElse) {
    IniDocument document = IniDocument::parse(
        "; header comment\r\n"
        "[A]\r\n"
        "one = 1\r\n"
        "stray line\r\n"
        "\r\n"
        "[B]\r\n"
        "x=1");
    ASSERT_TRUE(document.setValue("a", "ONE", "uno"));  // existing key keeps its spelling
    ASSERT_TRUE(document.setValue("A", "two", "2"));    // after the last line that is not blank
    ASSERT_TRUE(document.setValue("B", "y", "2"));      // the last line gets its line end
    ASSERT_TRUE(document.setValue("C", "z", "3"));      // a new section at the end
    EXPECT_EQ(document.text(),
              "; header comment\r\n"
              "[A]\r\n"
              "one=uno\r\n"
              "stray line\r\n"
              "two=2\r\n"
              "\r\n"
              "[B]\r\n"
              "x=1\r\n"
              "y=2\r\n"
              "[C]\r\n"
              "z=3\r\n");

    EXPECT_TRUE(document.removeKey("A", "one"));
    EXPECT_FALSE(document.removeKey("A", "one"));
    EXPECT_TRUE(document.removeSection("b"));
    EXPECT_FALSE(document.hasSection("B"));
    EXPECT_EQ(document.text(),
              "; header comment\r\n"
              "[A]\r\n"
              "stray line\r\n"
              "two=2\r\n"
              "\r\n"
              "[C]\r\n"
              "z=3\r\n");
}

TEST(IniDocumentTest, RemovingASectionRemovesItsDuplicatesSoNoneResurfaces) {
    IniDocument document = IniDocument::parse("[T]\nk=1\n[U]\nk=u\n[t]\nk=2\n");
    EXPECT_TRUE(document.removeSection("T"));
    EXPECT_FALSE(document.value("T", "k").has_value());
    EXPECT_EQ(document.text(), "[U]\nk=u\n");
}

// A name or value that would read back as something else is not written at all.
TEST(IniDocumentTest, RefusesNamesAndValuesThatWouldChangeTheFileStructure) {
    const std::string original = "[A]\r\nk=v\r\n";
    IniDocument document = IniDocument::parse(original);
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"A", "k", "line\r\nInjected=1"},
        {"A", "k", "cr\ronly"},
        {"A", "new\nkey", "v"},
        {"A\r\n[B", "k", "v"},
        {"A]x", "k", "v"},
        {"A", "a=b", "v"},
        {"A", ";k", "v"},
        {"A", "[k", "v"},
        {"", "k", "v"},
        {"A", "  ", "v"},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(document.setValue(r.section, r.key, r.value)) << r.section << " " << r.key;
    }
    EXPECT_EQ(document.text(), original);
}

// Names and values that would lose their edge blanks or an enclosing pair of quotes are written
// quoted, on a new key, on a changed key and in a new section header, and read back as given.
// A write takes the name exactly: " abc " is a section of its own beside "abc" and never
// replaces it; a read with stray blanks still finds the plain name when there is no other.
TEST(IniDocumentTest, EdgeBlanksAndEnclosingQuotesAreKeptByQuoting) {
    IniDocument document = IniDocument::parse("[abc]\r\nk=plain\r\n");
    ASSERT_TRUE(document.setValue(" abc ", " k ", " v "));
    ASSERT_TRUE(document.setValue("ABC", "k", "'q'"));
    ASSERT_TRUE(document.setValue("abc", "\"k\"", "x"));
    EXPECT_EQ(document.text(),
              "[abc]\r\nk=\"'q'\"\r\n\"\"k\"\"=x\r\n"
              "[\" abc \"]\r\n\" k \"=\" v \"\r\n");
    IniDocument again = IniDocument::parse(document.text());
    EXPECT_EQ(again.sectionNames(), (std::vector<std::string>{"abc", " abc "}));
    EXPECT_EQ(again.keyNames("abc"), (std::vector<std::string>{"k", "\"k\""}));
    EXPECT_EQ(again.keyNames(" abc "), (std::vector<std::string>{" k "}));
    EXPECT_EQ(valueOr(again, " abc ", " k "), " v ");
    EXPECT_EQ(valueOr(again, "abc", "k"), "'q'");
    EXPECT_EQ(valueOr(again, "abc", " k"), "'q'");
    EXPECT_EQ(valueOr(again, "abc", "\"k\""), "x");
    // Changing the quoted key keeps its quoted spelling; removing takes the names as given.
    ASSERT_TRUE(again.setValue(" abc ", " k ", "w"));
    EXPECT_NE(again.text().find("\r\n\" k \"=w\r\n"), std::string::npos);
    EXPECT_FALSE(again.removeKey("abc", " k"));
    EXPECT_TRUE(again.removeKey(" abc ", " k "));
    EXPECT_TRUE(again.removeSection(" abc "));
    EXPECT_EQ(again.sectionNames(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(valueOr(again, "abc", "k"), "'q'");
}

TEST(IniDocumentTest, Utf16FilesOfEitherByteOrderAreRead) {
    for (bool bigEndian : {false, true}) {
        IniDocument document = IniDocument::parse(utf16Bytes(u"[Base]\r\nLabel=Caf\u00E9\r\n", bigEndian));
        auto value = document.value("Base", "Label");
        ASSERT_TRUE(value.has_value()) << bigEndian;
        EXPECT_EQ(*value, "Caf\xC3\xA9");
    }
}

TEST(IniDocumentTest, TextThatStartsLikeAByteOrderMarkReadsBackAsWritten) {
    // Once the UTF-8 mark is dropped, these files begin with bytes that a read takes for a
    // mark: a UTF-16 one (the whole file would be decoded as UTF-16) or a second UTF-8 one
    // (the first line's header would appear). The written text must read as the document.
    const std::string files[] = {
        "\xEF\xBB\xBF\xFF\xFE\r\n[Base]\r\nA=1\r\n",
        "\xEF\xBB\xBF\xFE\xFF\r\n[Base]\r\nA=1\r\n",
        "\xEF\xBB\xBF\xEF\xBB\xBF[Other]\r\n[Base]\r\nA=1\r\n",
        utf16Bytes(u"\uFEFF[Other]\r\n[Base]\r\nA=1\r\n", false),
    };
    for (const std::string& file : files) {
        IniDocument document = IniDocument::parse(file);
        ASSERT_TRUE(document.setValue("Base", "B", "2"));
        IniDocument again = IniDocument::parse(document.text());
        EXPECT_EQ(again.sectionNames(), document.sectionNames()) << file;
        EXPECT_EQ(valueOr(again, "Base", "A"), "1") << file;
        EXPECT_EQ(valueOr(again, "Base", "B"), "2") << file;
        EXPECT_EQ(again.text(), document.text()) << file;
    }
}

TEST(IniDocumentTest, BinaryAndEmptyInputNeverFails) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
    IniDocument document = IniDocument::parse(binary);
    (void)document.sectionNames();
    EXPECT_TRUE(document.setValue("Base", "k", "v"));
    EXPECT_EQ(IniDocument::parse(document.text()).value("Base", "k").value_or(""), "v");

    IniDocument empty = IniDocument::parse("");
    EXPECT_TRUE(empty.sectionNames().empty());
    EXPECT_EQ(empty.text(), "");
}

// Keys are found through an index of the section's lines, which every edit that moves lines
// keeps right: the first line of a name wins before and after lines come and go around it.
TEST(IniDocumentTest, KeysAreFoundByTheirFirstLineAfterEveryEdit) {
    std::string text = "[S]\r\nDup=first\r\n";
    for (int i = 0; i < 300; ++i) text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    text += "dup=second\r\nDUP=third\r\n";
    IniDocument document = IniDocument::parse(text);
    EXPECT_EQ(valueOr(document, "s", "k299"), "299");
    EXPECT_EQ(valueOr(document, "S", "dup"), "first");
    ASSERT_TRUE(document.removeKey("S", "K0"));
    ASSERT_TRUE(document.removeKey("S", "DUP"));  // the first line of the name goes
    EXPECT_EQ(valueOr(document, "S", "Dup"), "second");
    EXPECT_EQ(valueOr(document, "S", "K0"), "<missing>");
    EXPECT_EQ(valueOr(document, "S", "K1"), "1");
    ASSERT_TRUE(document.setValue("S", "New", "n"));
    ASSERT_TRUE(document.setValue("S", "dUP", "2nd"));  // rewrites the first line of the name
    ASSERT_TRUE(document.removeKey("S", "K150"));
    EXPECT_EQ(valueOr(document, "S", "new"), "n");
    EXPECT_EQ(valueOr(document, "S", "Dup"), "2nd");
    EXPECT_EQ(valueOr(document, "S", "K151"), "151");
    ASSERT_TRUE(document.removeKey("S", "Dup"));
    EXPECT_EQ(valueOr(document, "S", "Dup"), "third");
    ASSERT_TRUE(document.setValue("T", "x", "1"));  // a new section is indexed too
    EXPECT_EQ(valueOr(document, "t", "X"), "1");
    EXPECT_EQ(IniDocument::parse(document.text()).keyNames("S"), document.keyNames("S"));
}
