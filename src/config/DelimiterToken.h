// Delimiter tokens: how a stored Delimiter value names bytes that cannot be typed or seen. The
// whole value is the token, exactly so: "<TAB>" (9), "<US>" (31), "<SOH>" (1, FIX's delimiter)
// and "<0xNN>" with two hexadecimal digits (either case) for the byte NN, any byte but 00, LF
// and CR (no line holds those). Any other value is the delimiter's own characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The byte a value names when it is a token; nothing for any other value ("<tab>", "<0x0A>",
// "||").
std::optional<char> delimiterTokenByte(std::string_view value);

// The delimiter a stored value stands for: the token's byte, or the value itself.
std::string delimiterFromValue(std::string_view value);
