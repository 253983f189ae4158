/*
 * Maps a stored quote to a list position and back through one table, kChoices, whose order fixes
 * the indexes that captions, indexOf and picked share.
 */
#include "editors/QuoteChoices.h"

namespace {

struct Choice {
    const char* quote;
    const wchar_t* caption;
};

const Choice kChoices[QuoteChoices::kNamedCount] = {
    {"", L"None"},
    {"\"", L"Double \""},
    {"'", L"Single '"},
};

}  // namespace

std::vector<std::wstring> QuoteChoices::captions(std::string_view quote) {
    std::vector<std::wstring> result;
    for (const Choice& choice : kChoices) result.emplace_back(choice.caption);
    if (indexOf(quote) == kNamedCount) result.emplace_back(kOtherCaption);
    return result;
}

int QuoteChoices::indexOf(std::string_view quote) {
    for (int i = 0; i < kNamedCount; ++i) {
        if (quote == kChoices[i].quote) return i;
    }
    return kNamedCount;
}

std::string QuoteChoices::picked(int index, const std::string& current) {
    // Index 3, the "As entered" entry, lies outside the table just as -1 does, so both return
    // current unchanged.
    return index >= 0 && index < kNamedCount ? kChoices[index].quote : current;
}
