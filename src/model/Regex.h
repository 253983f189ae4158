// Regex: the one regular-expression engine of the system (Boost.Regex), ECMAScript grammar,
// case-sensitive, over UTF-8 bytes. Every matcher goes through it.
//
// - A pattern that does not compile gives an invalid Regex: valid() is false, error() holds
//   the engine's description, and every match answers false (callers that treat an invalid
//   marker as "matches every line" check valid() themselves).
// - matchPrefix: the pattern must match at position 0, the rest of the text is free (marker
//   semantics: "HDR|TRL" recognises "HDR..." and "TRL..."). matchWhole: the whole text.
// - Every match has a budget of steps through the text that grows with the text's length
//   (small for patterns whose backtracking can explode: nested quantifiers or many unbounded
//   ones), so that no match costs more than a bounded amount per line. A match that spends
//   its budget, or meets the engine's own complexity or memory limit, counts as "no match",
//   and gaveUp() says so from then on.
// - Patterns keep ECMAScript meaning where Boost's Perl syntax differs: "\<" and "\>" are the
//   literal characters (Boost would read word boundaries), "^" and "$" match only at the ends
//   of the text.
// A Regex is immutable after construction but for its gave-up flag (atomic), and may be shared
// between threads.
#pragma once

#include <cstddef>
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
    // matchPrefix within what is left of a budget shared by many matches (a pass over a whole
    // document): the steps this match takes are taken off passBudget, and a match that would
    // need more than is left is cut short (no match; cutShort() says so from then on). With
    // nothing left the engine is not asked.
    bool matchPrefix(std::string_view text, std::ptrdiff_t& passBudget) const;
    bool matchWhole(std::string_view text) const;
    // Anywhere in the text.
    bool search(std::string_view text) const;
    // True once a match of this pattern (or of a copy of it) was given up as too costly.
    bool gaveUp() const;
    // True once a match of this pattern (or of a copy of it) was cut short by a pass budget.
    bool cutShort() const;

    // When the pattern is an optional leading "^" followed only by literal characters and
    // backslash-escaped punctuation (the form markerFromStartsWith writes), the literal text
    // the line must start with; matchPrefix(t) is then exactly t.starts_with(literal).
    // Nothing for any other pattern (or an invalid one).
    const std::optional<std::string>& literalPrefix() const { return literal_; }
    // The same for this Regex and its copies, different for another compiled pattern (null for
    // one that does not compile).
    const void* identity() const { return compiled_.get(); }

    // The characters that mean something to the engine outside a bracket expression; any
    // other character stands for itself.
    static constexpr std::string_view kSpecialCharacters = "^$\\.*+?()[]{}|";

    struct Compiled;

private:
    std::string pattern_;
    std::string error_;
    std::shared_ptr<const Compiled> compiled_;
    std::optional<std::string> literal_;
};

// True when a repeated group holds a repeated atom, as in (a+)+ or ([0-9]+,?)*: the shape whose
// backtracking grows exponentially with the line on lines that do not match.
bool hasNestedQuantifiers(std::string_view pattern);
// The number of unbounded quantifiers (*, +, {n,}) outside bracket expressions.
int unboundedQuantifierCount(std::string_view pattern);

// Compiles UTF-8 text and reports whether that fails, silently.
bool regexIsInvalid(std::string_view pattern);
// The text of the "Invalid Regular Expression" message for wide text that does not compile:
// context, then "\r\n" when context is not empty, then the engine's description. Nothing when
// the expression is valid. The message box itself belongs to the Win32 layer.
std::optional<std::wstring> checkRegexMessage(std::wstring_view context, std::wstring_view pattern);
inline constexpr std::wstring_view kInvalidRegexCaption = L"Invalid Regular Expression";
