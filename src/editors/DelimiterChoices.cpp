/*
 * Translates between a stored delimiter token and a row of the list. A row number is an index into
 * the table, so kNamedCount, one past the last named row, serves as the manual entry's row.
 */
#include "editors/DelimiterChoices.h"

namespace {

const DelimiterChoices::Choice kChoices[DelimiterChoices::kNamedCount] = {
    {",", L"Comma (,)"},
    {"|", L"Pipe (|)"},
    {"<TAB>", L"Tab (ASCII 9)"},
    {";", L"Semicolon (;)"},
    {":", L"Colon (:)"},
    {"~", L"Tilde (~)"},
    {"^", L"Caret (^)"},
    {"<US>", L"Unit Separator (ASCII 31)"},
    {"||", L"Double Pipe (||)"},
    {"::", L"Double Colon (::)"},
    {"<SOH>", L"Start of Heading, SOH (ASCII 1)"},
};

}  // namespace

// index must be 0 to 10; it is not checked.
const DelimiterChoices::Choice& DelimiterChoices::named(int index) { return kChoices[index]; }

std::vector<std::wstring> DelimiterChoices::captions(std::string_view token) {
    std::vector<std::wstring> result;
    for (const Choice& choice : kChoices) result.emplace_back(choice.caption);
    if (indexOf(token) == kNamedCount) result.emplace_back(kManualCaption);
    return result;
}

int DelimiterChoices::indexOf(std::string_view token) {
    if (token.empty()) return -1;
    for (int i = 0; i < kNamedCount; ++i) {
        if (token == kChoices[i].token) return i;
    }
    return kNamedCount;
}

std::string DelimiterChoices::picked(int index, const std::string& current) {
    // Row 3 gives ";" whatever current is, while row 11 and -1 both give current back.
    return index >= 0 && index < kNamedCount ? kChoices[index].token : current;
}
