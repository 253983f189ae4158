// LineNumberFilter: what the auto-detect line-number edits accept: digits, control keys and
// one leading minus sign, at most kMaxLength characters (a signed 32-bit number with its
// sign), typed or pasted. Refused input is answered by a balloon tip with kTitle and kText.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class LineNumberFilter {
public:
    static constexpr int kMaxLength = 11;  // "-2147483648"
    static constexpr const wchar_t* kTitle = L"Numbers only!";
    static constexpr const wchar_t* kText =
        L"This edit field will only accept numbers,\r\nwith an optional leading minus sign.";

    // A typed character with the edit holding text and the selection [start, end).
    static bool allowsChar(std::wstring_view text, int start, int end, wchar_t ch);
    // A pasted text replacing the selection [start, end).
    static bool allowsPaste(std::wstring_view text, int start, int end, std::wstring_view pasted);
    // The number an edit holds: 0 for empty text or a lone "-"; nothing when it is not a
    // number or does not fit 32 bits.
    static std::optional<int> value(std::wstring_view text);
};
