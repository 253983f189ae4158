/*
 * Tests how the text after the colon of a field label picks an editor style. The fixture writes a
 * [Styles] section to the field-types file, assignFieldTypeStyles reads it and fills fieldStyles
 * for each record type, and a recorder in place of the editor keeps the style messages it is sent.
 * The tests compare both the numbers and the messages. A test that needs styles must write the
 * file before it runs the assignment.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "StyleRecorder.h"
#include "config/ConfigFixture.h"
#include "headless/HeadlessHost.h"
#include "model/FieldTypeStyleTable.h"
#include "model/FieldTypes.h"

// No colon gives nullopt, but a colon with nothing behind it gives an empty string. The difference
// matters further down: "Id" gets style number -1, "Empty:" gets 32.
TEST(FieldTypesTest, FieldTypeIsTheTextAfterTheFirstColonTrimmedOfSpaces) {
    const struct {
        std::wstring label;
        std::optional<std::wstring> expected;
    } cases[] = {
        {L"Amount", std::nullopt}, {L"", std::nullopt}, {L"Amount: Currency ", L"Currency"},
        {L"Amount:", L""},         {L"A:B:C", L"B:C"},  {L"Tab:\tX ", L"\tX"},  // only spaces are trimmed
        {L":Lead", L"Lead"},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldTypeOfLabel(c.label), c.expected);
}

namespace {

// assignFieldTypeStyles accepts this test-local type, so it depends on these two member names and
// not on one fixed record-type class. fieldStyles ends up parallel to fieldLabels, one number per
// label.
struct RecordType {
    std::vector<std::wstring> fieldLabels;
    std::vector<int> fieldStyles;
};

}  // namespace

class FieldTypeStylesTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        initialize();
    }
    void fieldTypes(const std::string& styles) {
        writeFile(primary(ConfigFile::FieldTypes), "[Styles]\r\n" + styles);
    }
    StyleRecorder recorder;
};

// Numbers go to distinct style texts in order of first use, across record types: Total takes 240,
// Sum shares it through Money, and Low takes 239. A type without a usable style gets 32,
// Scintilla's default style.
TEST_F(FieldTypeStylesTest, StylesAreNumberedDownFrom240AndSharedByIdenticalText) {
    fieldTypes(
        "Currency=0000FF FFFFFF 10\r\n"
        "Money=0000FF FFFFFF 10\r\n"  // the same text as Currency: the same number
        "Lower=0000ff ffffff 10\r\n"  // differs only in case: a style of its own
        "Short=0000FF FFFFFF 1\r\n"   // 15 characters: no style
        "Long=0000FF FFFFFF 101\r\n"  // 17 characters: no style
        ":=0000FF 000000 01\r\n");    // the key ":" is no key of the empty name
    std::vector<RecordType> recordTypes = {
        {{L"Id", L"Total:Currency", L"Short:Short", L"Nothing:Missing"}, {}},
        {{L"Sum: Money ", L"Low:Lower", L"Long:Long", L"Empty:"}, {}},
    };
    assignFieldTypeStyles(recordTypes, recorder.editor());
    EXPECT_EQ(recordTypes[0].fieldStyles, (std::vector<int>{-1, 240, 32, 32}));
    EXPECT_EQ(recordTypes[1].fieldStyles, (std::vector<int>{240, 239, 32, 32}));

    using Call = StyleRecorder::Call;
    // Four messages per distinct style, so Money adds none. Of "0000FF FFFFFF 10" the first colour
    // is the background, the second the foreground, and the last two digits switch bold and
    // italic.
    EXPECT_EQ(recorder.calls, (std::vector<Call>{
                                  {sci::SCI_STYLESETBACK, 240, 0xFF},
                                  {sci::SCI_STYLESETFORE, 240, 0xFFFFFF},
                                  {sci::SCI_STYLESETBOLD, 240, 1},
                                  {sci::SCI_STYLESETITALIC, 240, 0},
                                  {sci::SCI_STYLESETBACK, 239, 0xFF},
                                  {sci::SCI_STYLESETFORE, 239, 0xFFFFFF},
                                  {sci::SCI_STYLESETBOLD, 239, 1},
                                  {sci::SCI_STYLESETITALIC, 239, 0},
                              }));
}

TEST_F(FieldTypeStylesTest, NumbersRunOutAfter165DistinctStyles) {
    std::string styles;
    RecordType recordType;
    for (int i = 0; i < 170; ++i) {
        char line[64];
        // The colour changes with i to keep the texts distinct; equal texts would share one number
        // and the range would not run out.
        std::snprintf(line, sizeof line, "T%03d=%06X 000000 00\r\n", i, i);
        styles += line;
        // Cutting the first digit of 1000 + i pads to three digits like %03d above: i = 7 gives
        // "1007", then "007".
        recordType.fieldLabels.push_back(L"F:T" + std::to_wstring(1000 + i).substr(1));
    }
    fieldTypes(styles);
    std::vector<RecordType> recordTypes = {recordType};
    assignFieldTypeStyles(recordTypes, recorder.editor());
    const std::vector<int>& numbers = recordTypes[0].fieldStyles;
    ASSERT_EQ(numbers.size(), 170u);
    for (int i = 0; i < 165; ++i) EXPECT_EQ(numbers[i], 240 - i) << i;
    // The numbers run from 240 down to 76. Types after that have a valid style but get -1, not 32,
    // and send no messages.
    for (int i = 165; i < 170; ++i) EXPECT_EQ(numbers[i], -1) << i;
    EXPECT_EQ(recorder.calls.size(), 165u * 4);
}

TEST_F(FieldTypeStylesTest, MissingFileGivesTheDefaultStyleAndDefaultTextUsesHostColours) {
    std::vector<RecordType> recordTypes = {{{L"A:Currency"}, {}}};
    assignFieldTypeStyles(recordTypes, recorder.editor());
    EXPECT_EQ(recordTypes[0].fieldStyles, (std::vector<int>{32}));
    EXPECT_TRUE(recorder.calls.empty());

    HeadlessHost host(home, config);
    host.setDefaultColours(0x0A0B0C, 0xF0E0D0);
    // The text puts the back colour first, while setDefaultColours takes the fore colour first.
    EXPECT_EQ(defaultStyleText(host), "F0E0D0 0A0B0C 00");
    // Names come back in file order, unsorted, even when their values are too short to be styles.
    fieldTypes("B=1\r\nA=2\r\n");
    EXPECT_EQ(fieldTypeNames(), (std::vector<std::wstring>{L"B", L"A"}));
}
