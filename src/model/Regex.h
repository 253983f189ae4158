// Regex: the one regular-expression engine of the system (Boost.Regex), ECMAScript grammar,
// case-sensitive, over UTF-8 bytes. Every matcher goes through it.
//
// - A pattern that does not compile gives an invalid Regex: valid() is false, error() holds
//   the engine's description, and every match answers false (callers that treat an invalid
//   marker as "matches every line" check valid() themselves).
// - matchPrefix: the pattern must match at position 0, the rest of the text is free (marker
//   semantics: "HDR|TRL" recognises "HDR..." and "TRL..."). matchWhole: the whole text.
// - The engine's complexity and memory errors while matching count as "no match".
// - Patterns keep ECMAScript meaning where Boost's Perl syntax differs: "\<" and "\>" are the
//   literal characters (Boost would read word boundaries), "^" and "$" match only at the ends
//   of the text.
// A Regex is immutable after construction and may be shared between threads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Regex {
public:
    Regex();  // the empty pattern: valid, matches every text as a prefix
    explicit Regex(std::string_view pattern);
    static Regex fromWide(std::wstring_view pattern);

    bool valid() const { return compiled_ != nullptr; }
    const std::string& pattern() const { return pattern_; }
    // The engine's description of the compile error; empty when valid.
    const std::string& error() const { return error_; }

    bool matchPrefix(std::string_view text) const;
    bool matchWhole(std::string_view text) const;
    // Anywhere in the text.
    bool search(std::string_view text) const;

    // When the pattern is an optional leading "^" followed only by literal characters and
    // backslash-escaped punctuation (the form markerFromStartsWith writes), the literal text
    // the line must start with; matchPrefix(t) is then exactly t.starts_with(literal).
    // Nothing for any other pattern (or an invalid one).
    const std::optional<std::string>& literalPrefix() const { return literal_; }

private:
    struct Compiled;
    std::string pattern_;
    std::string error_;
    std::shared_ptr<const Compiled> compiled_;
    std::optional<std::string> literal_;
};

// Compiles UTF-8 text and reports whether that fails, silently.
bool regexIsInvalid(std::string_view pattern);
// The text of the "Invalid Regular Expression" message for wide text that does not compile:
// context, then "\r\n" when context is not empty, then the engine's description. Nothing when
// the expression is valid. The message box itself belongs to the Win32 layer.
std::optional<std::wstring> checkRegexMessage(std::wstring_view context, std::wstring_view pattern);
inline constexpr std::wstring_view kInvalidRegexCaption = L"Invalid Regular Expression";
