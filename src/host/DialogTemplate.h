// DialogTemplate: edits of a dialog template held in memory (a copy of the resource, since
// resource memory is read-only).
//
// Layouts: the plain form starts with the style and the extended style (32 bits each); the
// extended form starts with version 1 and the signature 0xFFFF (16 bits each), then the help
// id, the extended style and the style (32 bits each).
#pragma once

#include <cstddef>
#include <cstdint>

namespace DialogTemplate {

// WS_EX_LAYOUTRTL: the dialog and its controls are laid out right to left.
inline constexpr std::uint32_t layoutRightToLeft = 0x00400000;

// Whether the template is in the extended form (0xFFFF in its second 16-bit word).
bool isExtended(const void* data, std::size_t size);
// Adds the right-to-left layout bit to the template's extended style. False (nothing
// changed) when the block is too short to hold the field.
bool markRightToLeft(void* data, std::size_t size);
// The template's extended style; 0 when the block is too short.
std::uint32_t extendedStyle(const void* data, std::size_t size);

}  // namespace DialogTemplate
