/*
 * Judges each edit from the text and selection as they stand before the change, then turns the
 * finished text into a number. The edit checks look only at form, so "99999999999" can be pasted,
 * and the 32-bit range is enforced only in value().
 */
#include "editors/LineNumberFilter.h"

#include <cstdint>
#include <limits>

namespace {

// True for empty text, so a lone "-" passes once its sign is stripped.
bool allDigits(std::wstring_view text) {
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
    }
    return true;
}

}  // namespace

bool LineNumberFilter::allowsChar(std::wstring_view text, int start, int end, wchar_t ch) {
    if (ch < 0x20) return true;  // control keys: backspace, the clipboard keys
    const bool leadingMinus = !text.empty() && text.front() == L'-';
    // Nothing may go in front of a leading minus.
    if (start == 0 && end == 0 && leadingMinus) return false;
    // A second minus is accepted only when the selection from position 0 replaces the existing
    // one.
    if (ch == L'-') return start == 0 && (end > start || !leadingMinus);
    return ch >= L'0' && ch <= L'9';
}

bool LineNumberFilter::allowsPaste(std::wstring_view text, int start, int end, std::wstring_view pasted) {
    const bool replacesMinus = start == 0 && end > start;
    const bool signAllowed = start == 0 && (replacesMinus || text.empty() || text.front() != L'-');
    std::wstring_view digits = pasted;
    if (signAllowed && !digits.empty() && digits.front() == L'-') digits.remove_prefix(1);
    if (!allDigits(digits)) return false;
    if (start == 0 && end == 0 && !text.empty() && text.front() == L'-' && !pasted.empty()) return false;
    // The selected characters are subtracted first: 10 held, 3 selected and 4 pasted gives 11,
    // which still fits.
    const std::size_t length = text.size() - static_cast<std::size_t>(end - start) + pasted.size();
    return length <= static_cast<std::size_t>(kMaxLength);
}

std::optional<int> LineNumberFilter::value(std::wstring_view text) {
    const bool negative = !text.empty() && text.front() == L'-';
    if (negative) text.remove_prefix(1);
    if (!allDigits(text)) return std::nullopt;
    std::int64_t number = 0;
    for (wchar_t c : text) {
        number = number * 10 + (c - L'0');
        // Allows one past the maximum so that "-2147483648" survives until negated; stopping here
        // also keeps long input from overflowing 64 bits.
        if (number > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) number = -number;
    // Rejects 2147483648 without a minus.
    if (number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<int>(number);
}
