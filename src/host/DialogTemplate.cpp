/*
 * Reads and changes the extended style inside the raw bytes of a template. Both style functions
 * locate the field through one helper, whose 0 can mean failure because the field sits at byte 4
 * or 8.
 */
#include "host/DialogTemplate.h"

#include <cstring>

namespace DialogTemplate {

namespace {

// Byte offset of the extended style, or 0 when the block cannot hold it.
std::size_t extendedStyleOffset(const void* data, std::size_t size) {
    if (!data || size < 8) return 0;
    std::size_t offset = isExtended(data, size) ? 8 : 4;
    // The extended form needs 8 + 4 = 12 bytes, the plain form 8.
    return size >= offset + 4 ? offset : 0;
}

}  // namespace

bool isExtended(const void* data, std::size_t size) {
    if (!data || size < 4) return false;
    std::uint16_t words[2];
    // memcpy works at any alignment of the block.
    std::memcpy(words, data, sizeof(words));
    return words[1] == 0xFFFF;
}

std::uint32_t extendedStyle(const void* data, std::size_t size) {
    std::size_t offset = extendedStyleOffset(data, size);
    if (offset == 0) return 0;
    std::uint32_t style;
    std::memcpy(&style, static_cast<const unsigned char*>(data) + offset, sizeof(style));
    return style;
}

bool markRightToLeft(void* data, std::size_t size) {
    std::size_t offset = extendedStyleOffset(data, size);
    if (offset == 0) return false;
    // Or-ing keeps the other style bits.
    std::uint32_t style = extendedStyle(data, size) | layoutRightToLeft;
    std::memcpy(static_cast<unsigned char*>(data) + offset, &style, sizeof(style));
    return true;
}

}  // namespace DialogTemplate
