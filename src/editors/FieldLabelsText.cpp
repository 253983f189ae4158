/*
 * Converts between the box's line-per-label text and the stored comma-joined text. stored() splits
 * at line ends, joins with commas and then tidies spaces; shown() turns commas back into lines, so
 * a label typed with a comma comes back as two.
 */
#include "editors/FieldLabelsText.h"

#include <vector>

namespace {

std::vector<std::wstring> lines(std::wstring_view text) {
    // Starting with one empty line makes empty text give one item, and a final line end give an
    // empty last item.
    std::vector<std::wstring> result(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'\r' && c != L'\n') {
            result.back() += c;
            continue;
        }
        // CR LF counts as one line end; without the skip it would yield an extra empty item.
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        result.emplace_back();
    }
    return result;
}

void dropTrailingSpaces(std::wstring& text) {
    while (!text.empty() && text.back() == L' ') text.pop_back();
}

void dropLeadingSpaces(std::wstring& text) { text.erase(0, text.find_first_not_of(L' ')); }

}  // namespace

std::wstring FieldLabelsText::stored(std::wstring_view boxText) {
    std::vector<std::wstring> items = lines(boxText);
    std::wstring result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::wstring item = items[i];
        if (i + 1 < items.size()) dropTrailingSpaces(item);  // the spaces before a line end
        if (i > 0) result += L',';
        result += item;
    }
    // The spaces after every comma, field labels typed on one line included.
    std::wstring joined;
    // Runs on the joined text, so "A, B" typed on one line and "A" above " B" both become "A,B".
    for (std::size_t i = 0; i < result.size(); ++i) {
        joined += result[i];
        if (result[i] != L',') continue;
        while (i + 1 < result.size() && result[i + 1] == L' ') ++i;
    }
    // Text of nothing but spaces is left as it is.
    if (joined.size() > 1 && joined.front() == L' ' && joined.back() == L' ' &&
        joined.find_first_not_of(L' ') != std::wstring::npos) {
        dropLeadingSpaces(joined);
        dropTrailingSpaces(joined);
    }
    return joined;
}

std::wstring FieldLabelsText::shown(std::wstring_view storedText) {
    std::wstring result;
    for (wchar_t c : storedText) {
        if (c == L',') result += L"\r\n";
        else result += c;
    }
    return result;
}
