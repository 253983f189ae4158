// Finding the first byte of a kind in a run of text eight bytes at a time: a word is looked at
// byte by byte only when a test on the whole word says it may hold one (the zero-byte test
// is exact as a yes or no; a test may also let through bytes that are not wanted, such as
// TAB among the control characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cli {

namespace byte_scan {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Non-zero when a byte of word is below limit (limit <= 0x80).
inline std::uint64_t hasByteBelow(std::uint64_t word, std::uint8_t limit) {
    return (word - kOnes * limit) & ~word & kHighs;
}
inline std::uint64_t hasByte(std::uint64_t word, std::uint8_t byte) { return hasByteBelow(word ^ (kOnes * byte), 1); }

// The index of the first byte of text[0, size) for which isWanted holds, or size; wordMayHold
// tells of an eight-byte word whether it may hold one.
template <typename WordTest, typename ByteTest>
std::size_t find(const char* text, std::size_t size, WordTest wordMayHold, ByteTest isWanted) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        if (!wordMayHold(word)) continue;
        for (std::size_t j = i; j < i + 8; ++j) {
            if (isWanted(static_cast<unsigned char>(text[j]))) return j;
        }
    }
    for (; i < size; ++i) {
        if (isWanted(static_cast<unsigned char>(text[i]))) return i;
    }
    return size;
}

}  // namespace byte_scan


// The first CR or LF in text[0, size), or size.
inline std::size_t findLineEnd(const char* text, std::size_t size) {
    return byte_scan::find(
        text, size,
        [](std::uint64_t word) { return byte_scan::hasByte(word, '\n') | byte_scan::hasByte(word, '\r'); },
        [](unsigned char c) { return c == '\n' || c == '\r'; });
}

// The first control character other than TAB (below 0x20, or DEL) in text[0, size), or size.
inline std::size_t findControl(const char* text, std::size_t size) {
    return byte_scan::find(
        text, size,
        [](std::uint64_t word) { return byte_scan::hasByteBelow(word, 0x20) | byte_scan::hasByte(word, 0x7F); },
        [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
}

}  // namespace cli
