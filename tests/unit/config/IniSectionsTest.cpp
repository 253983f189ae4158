/*
 * Checks how ini text is cut into sections in file order, each with its name, its own raw text and
 * a value lookup confined to that text. Sections sharing a name stay separate entries, so the
 * tests reach them by index rather than by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/IniSections.h"

namespace {

std::vector<std::string> names(const std::vector<IniSection>& sections) {
    std::vector<std::string> out;
    for (const IniSection& section : sections) out.push_back(section.name);
    return out;
}

}  // namespace

TEST(IniSections, EverySectionInOrderDuplicatesIncluded) {
    // The header "  [ FS001 ] trailing text" yields plain FS001: blanks around the name and text
    // after the bracket are dropped.
    const std::string text =
        "; lines before the first header belong to no section\r\n"
        "stray=1\r\n"
        "[Base]\r\nFoldStructCount=2\r\n\r\n"
        "[FS001]\r\nFileType=FT001_A\r\n"
        "  [ FS001 ] trailing text\nFileType=FT002_B\n"
        "[\" Ocean \"]\r\nCount=1\r\n"
        "[Open\rFileType=C";
    const std::vector<IniSection> sections = IniSections::split(text);
    EXPECT_EQ(names(sections), (std::vector<std::string>{"Base", "FS001", "FS001", " Ocean ", "Open"}));
    // Asserted, not just expected, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(sections.size(), 5u);
    EXPECT_EQ(sections[1].value("FileType"), "FT001_A");
    EXPECT_EQ(sections[2].value("FileType"), "FT002_B") << "the second of two sections of one name";
    EXPECT_EQ(sections[3].value("Count"), "1") << "a quoted name keeps its blanks";
    EXPECT_EQ(sections[4].value("FileType"), "C") << "a header without ] and a CR line end";
    EXPECT_EQ(sections[0].value("Missing", "dflt"), "dflt");
    // A section's text runs from its header line up to the next header, with blank lines and line
    // ends unchanged.
    EXPECT_EQ(sections[0].text, "[Base]\r\nFoldStructCount=2\r\n\r\n");
    EXPECT_EQ(sections[2].text, "  [ FS001 ] trailing text\nFileType=FT002_B\n");
}

TEST(IniSections, TextWithoutHeaderOrAsUtf16) {
    EXPECT_TRUE(IniSections::split("").empty());
    EXPECT_TRUE(IniSections::split("FileLabel=x\r\n; [not a header]\r\n").empty());
    // "[A]\r\nK=v" in UTF-16 little-endian with its mark.
    const std::string utf16("\xFF\xFE[\0A\0]\0\r\0\n\0K\0=\0v\0", 18);
    const std::vector<IniSection> sections = IniSections::split(utf16);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].value("K"), "v");
}
