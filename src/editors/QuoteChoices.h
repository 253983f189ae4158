// QuoteChoices: the entries of the File Type Metadata Editor's quote list, beside the
// delimiter: none, the double quote and the single quote, and for any other stored value a
// fourth entry that keeps it as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QuoteChoices {
public:
    static constexpr int kNamedCount = 3;
    static constexpr const wchar_t* kOtherCaption = L"As entered";

    // The list's captions for a stored value: the three, plus the other entry when the value
    // is none of them.
    static std::vector<std::wstring> captions(std::string_view quote);
    // The entry a stored value selects: 0 none (empty), 1 ", 2 ', or kNamedCount for another.
    static int indexOf(std::string_view quote);
    // The value after the person picked entry index with current the value held.
    static std::string picked(int index, const std::string& current);
};
