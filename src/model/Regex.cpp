#include "model/Regex.h"

#include <boost/regex.hpp>

#include "config/TextConvert.h"

struct Regex::Compiled {
    boost::regex expression;
};

namespace {

constexpr auto kSyntax = boost::regex::ECMAScript | boost::regex::no_mod_m;

bool isSpecial(char c) { return std::string_view("^$\\.*+?()[]{}|").find(c) != std::string_view::npos; }

bool isAsciiPunctuation(char c) {
    auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F &&
           !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

// Boost's Perl syntax reads "\<" and "\>" as word boundaries; in ECMAScript they are the
// characters themselves. Inside a bracket expression Boost already reads them literally.
std::string toBoostSyntax(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size());
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            char next = pattern[i + 1];
            if (!inClass && (next == '<' || next == '>')) {
                out += next;
            } else {
                out += c;
                out += next;
            }
            ++i;
            continue;
        }
        if (c == '[' && !inClass)
            inClass = true;
        else if (c == ']' && inClass)
            inClass = false;
        out += c;
    }
    return out;
}

// An optional "^", then literal characters and backslash-escaped punctuation only.
std::optional<std::string> literalOf(std::string_view pattern) {
    if (!pattern.empty() && pattern.front() == '^') pattern.remove_prefix(1);
    std::string literal;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            if (i + 1 >= pattern.size() || !isAsciiPunctuation(pattern[i + 1])) return std::nullopt;
            char next = pattern[i + 1];
            if (next == '`' || next == '\'') return std::nullopt;  // Boost buffer anchors
            literal += next;
            ++i;
        } else if (isSpecial(c)) {
            return std::nullopt;
        } else {
            literal += c;
        }
    }
    return literal;
}

template <typename Match>
bool guarded(Match&& match) {
    try {
        return match();
    } catch (const std::exception&) {
        // Boost's complexity and memory limits: no match.
        return false;
    }
}

}  // namespace

Regex::Regex() : Regex(std::string_view{}) {}

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
    try {
        auto compiled = std::make_shared<Compiled>();
        compiled->expression.assign(toBoostSyntax(pattern), kSyntax);
        compiled_ = std::move(compiled);
        literal_ = literalOf(pattern);
    } catch (const std::exception& error) {
        error_ = error.what();
        if (error_.empty()) error_ = "invalid regular expression";
    }
}

Regex Regex::fromWide(std::wstring_view pattern) { return Regex(wideToUtf8(pattern)); }

bool Regex::matchPrefix(std::string_view text) const {
    if (!compiled_) return false;
    return guarded([&] {
        return boost::regex_search(text.begin(), text.end(), compiled_->expression, boost::match_continuous);
    });
}

bool Regex::matchWhole(std::string_view text) const {
    if (!compiled_) return false;
    return guarded([&] { return boost::regex_match(text.begin(), text.end(), compiled_->expression); });
}

bool Regex::search(std::string_view text) const {
    if (!compiled_) return false;
    return guarded([&] { return boost::regex_search(text.begin(), text.end(), compiled_->expression); });
}

bool regexIsInvalid(std::string_view pattern) { return !Regex(pattern).valid(); }

std::optional<std::wstring> checkRegexMessage(std::wstring_view context, std::wstring_view pattern) {
    Regex regex = Regex::fromWide(pattern);
    if (regex.valid()) return std::nullopt;
    std::wstring message(context);
    if (!context.empty()) message += L"\r\n";
    message += utf8ToWide(regex.error());
    return message;
}
