// FieldLabelsText: the field labels box of the File Type Metadata Editor, one label per line,
// and the comma-joined text stored as _FieldLabels. Lines may end in CR LF, LF or CR alike
// (pasted text): no line end ever reaches the stored value.
#pragma once

#include <string>
#include <string_view>

class FieldLabelsText {
public:
    static constexpr const wchar_t* kCommaTitle = L"Commas are item separators";
    static constexpr const wchar_t* kCommaText =
        L"The line will be split into multiple items when the 'Accept' button below is clicked.";

    // Lines joined by commas, the spaces before each line end and after each comma dropped,
    // and the spaces at both ends dropped when the text both begins and ends with spaces.
    // Empty lines become empty items.
    static std::wstring stored(std::wstring_view boxText);
    // Every comma turned into CR LF.
    static std::wstring shown(std::wstring_view storedText);
};
