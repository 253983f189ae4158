#include "model/Regex.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <boost/regex.hpp>

#include "config/TextConvert.h"

struct Regex::Compiled {
    boost::regex expression;
    // Moves through the text one match may make: a fixed part and a part per byte of text.
    std::ptrdiff_t budgetBase = 0;
    std::ptrdiff_t budgetPerByte = 0;
    // Set by the first match the engine gave up on (budget spent or the engine's own limit).
    mutable std::atomic<bool> gaveUp{false};
    // Set by the first match cut short because a pass budget was spent.
    mutable std::atomic<bool> cutShort{false};
};

namespace {

constexpr auto kSyntax = boost::regex::ECMAScript | boost::regex::no_mod_m;

bool isSpecial(char c) { return Regex::kSpecialCharacters.find(c) != std::string_view::npos; }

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

// The match budget, in moves of the engine's position through the text. A pattern whose
// backtracking can grow exponentially (nested quantifiers, or many unbounded ones in a row)
// gets a budget in proportion to the line, which linear matching never comes near; any other
// pattern a budget large enough for polynomial backtracking on ordinary lines. Either way one
// match costs a bounded amount per line.
constexpr std::ptrdiff_t kRiskyBudgetBase = 2'000;
constexpr std::ptrdiff_t kRiskyBudgetPerByte = 32;
constexpr std::ptrdiff_t kBudgetBase = 2'000'000;
constexpr std::ptrdiff_t kBudgetPerByte = 64;
constexpr int kRiskyQuantifierCount = 5;

struct BudgetSpent : std::runtime_error {
    BudgetSpent() : std::runtime_error("the match took more steps than its budget allows") {}
};

// A random-access position in the text that charges each move to a shared budget and throws
// BudgetSpent when the budget is used up. The engine copies positions freely; all copies of
// one match share its budget.
class BudgetedIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    BudgetedIterator() = default;
    BudgetedIterator(const char* position, std::ptrdiff_t* budget) : position_(position), budget_(budget) {}

    reference operator*() const { return *position_; }
    pointer operator->() const { return position_; }
    reference operator[](difference_type n) const { return position_[n]; }
    BudgetedIterator& operator++() {
        charge();
        ++position_;
        return *this;
    }
    BudgetedIterator operator++(int) {
        BudgetedIterator before = *this;
        ++*this;
        return before;
    }
    BudgetedIterator& operator--() {
        charge();
        --position_;
        return *this;
    }
    BudgetedIterator operator--(int) {
        BudgetedIterator before = *this;
        --*this;
        return before;
    }
    BudgetedIterator& operator+=(difference_type n) {
        charge();
        position_ += n;
        return *this;
    }
    BudgetedIterator& operator-=(difference_type n) {
        charge();
        position_ -= n;
        return *this;
    }
    // Part of a random-access position; the engine happens not to use every one of them.
    [[maybe_unused]] friend BudgetedIterator operator+(BudgetedIterator it, difference_type n) {
        return it += n;
    }
    [[maybe_unused]] friend BudgetedIterator operator+(difference_type n, BudgetedIterator it) {
        return it += n;
    }
    [[maybe_unused]] friend BudgetedIterator operator-(BudgetedIterator it, difference_type n) {
        return it -= n;
    }
    friend difference_type operator-(const BudgetedIterator& a, const BudgetedIterator& b) {
        return a.position_ - b.position_;
    }
    friend bool operator==(const BudgetedIterator& a, const BudgetedIterator& b) {
        return a.position_ == b.position_;
    }
    [[maybe_unused]] friend auto operator<=>(const BudgetedIterator& a, const BudgetedIterator& b) {
        return a.position_ <=> b.position_;
    }

private:
    void charge() const {
        if (--*budget_ < 0) throw BudgetSpent();
    }

    const char* position_ = nullptr;
    std::ptrdiff_t* budget_ = nullptr;
};

// Runs one match over text with the pattern's budget, or with what is left of passBudget when
// that is less; a match the engine gives up on (budget spent, Boost's own complexity or memory
// limit) is no match and is remembered, as given up or, when the pass budget ran out, as cut
// short.
template <typename Match>
bool budgeted(const Regex::Compiled& compiled, std::string_view text, std::ptrdiff_t* passBudget, Match&& match) {
    const std::ptrdiff_t own =
        compiled.budgetBase + compiled.budgetPerByte * static_cast<std::ptrdiff_t>(text.size());
    const bool passLimits = passBudget && *passBudget < own;
    const std::ptrdiff_t granted = passLimits ? *passBudget : own;
    std::ptrdiff_t budget = granted;
    const BudgetedIterator first(text.data(), &budget);
    const BudgetedIterator last(text.data() + text.size(), &budget);
    bool matched = false;
    try {
        matched = match(first, last);
    } catch (const std::exception&) {
        if (passLimits && budget < 0)
            compiled.cutShort.store(true, std::memory_order_relaxed);
        else
            compiled.gaveUp.store(true, std::memory_order_relaxed);
    }
    if (passBudget) *passBudget -= granted - std::max<std::ptrdiff_t>(budget, 0);
    return matched;
}

}  // namespace

Regex::Regex() : Regex(std::string_view{}) {}

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
    try {
        auto compiled = std::make_shared<Compiled>();
        compiled->expression.assign(toBoostSyntax(pattern), kSyntax);
        const bool risky =
            hasNestedQuantifiers(pattern) || unboundedQuantifierCount(pattern) >= kRiskyQuantifierCount;
        compiled->budgetBase = risky ? kRiskyBudgetBase : kBudgetBase;
        compiled->budgetPerByte = risky ? kRiskyBudgetPerByte : kBudgetPerByte;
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
    return budgeted(*compiled_, text, nullptr, [&](BudgetedIterator first, BudgetedIterator last) {
        return boost::regex_search(first, last, compiled_->expression, boost::match_continuous);
    });
}

bool Regex::matchWhole(std::string_view text) const {
    if (!compiled_) return false;
    return budgeted(*compiled_, text, nullptr, [&](BudgetedIterator first, BudgetedIterator last) {
        return boost::regex_match(first, last, compiled_->expression);
    });
}

bool Regex::search(std::string_view text) const {
    if (!compiled_) return false;
    return budgeted(*compiled_, text, nullptr, [&](BudgetedIterator first, BudgetedIterator last) {
        return boost::regex_search(first, last, compiled_->expression);
    });
}

bool Regex::matchPrefix(std::string_view text, std::ptrdiff_t& passBudget) const {
    if (!compiled_ || passBudget <= 0) return false;
    return budgeted(*compiled_, text, &passBudget, [&](BudgetedIterator first, BudgetedIterator last) {
        return boost::regex_search(first, last, compiled_->expression, boost::match_continuous);
    });
}

bool Regex::cutShort() const { return compiled_ && compiled_->cutShort.load(std::memory_order_relaxed); }

bool Regex::gaveUp() const { return compiled_ && compiled_->gaveUp.load(std::memory_order_relaxed); }

namespace {

// A quantifier at pattern[i]: *, + or ?, or a {n}, {n,} or {n,m} that parses as one. Sets
// the quantifier's length and whether it repeats more than once (not ?, {0,1}, {1}).
bool quantifierAt(std::string_view pattern, std::size_t i, std::size_t& length, bool& repeats,
                  bool& unbounded) {
    const char c = pattern[i];
    if (c == '*' || c == '+') {
        length = 1;
        repeats = unbounded = true;
    } else if (c == '?') {
        length = 1;
        repeats = unbounded = false;
    } else if (c == '{') {
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) return false;
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        if (body.empty() || body.find_first_not_of("0123456789,") != std::string_view::npos ||
            body.front() == ',')
            return false;
        const std::size_t comma = body.find(',');
        unbounded = comma != std::string_view::npos && comma + 1 == body.size();
        const std::string_view upper = comma == std::string_view::npos ? body : body.substr(comma + 1);
        repeats = unbounded || (upper.size() > 1 || (upper.size() == 1 && upper[0] > '1'));
        length = close - i + 1;
    } else {
        return false;
    }
    if (i + length < pattern.size() && (pattern[i + length] == '?' || pattern[i + length] == '+')) ++length;
    return true;
}

// Walks the pattern's atoms outside bracket expressions: calls onQuantifier(repeats, unbounded,
// quantifiedGroupHoldsQuantifier) for each quantifier.
template <typename OnQuantifier>
void forEachQuantifier(std::string_view pattern, OnQuantifier&& onQuantifier) {
    std::vector<bool> groupHoldsQuantifier;  // one entry per open group
    bool lastGroupHeldQuantifier = false;    // the group that just closed
    bool afterGroup = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t length = 0;
        bool repeats = false;
        bool unbounded = false;
        if (c == '\\') {
            i += 2;
            afterGroup = false;
        } else if (c == '[') {
            std::size_t k = i + 1;
            if (k < pattern.size() && pattern[k] == '^') ++k;
            if (k < pattern.size() && pattern[k] == ']') ++k;
            while (k < pattern.size() && pattern[k] != ']') k += pattern[k] == '\\' ? 2 : 1;
            i = k + 1;
            afterGroup = false;
        } else if (c == '(') {
            groupHoldsQuantifier.push_back(false);
            ++i;
            if (i < pattern.size() && pattern[i] == '?') ++i;  // (?: (?= (?! markers
            afterGroup = false;
        } else if (c == ')') {
            lastGroupHeldQuantifier = !groupHoldsQuantifier.empty() && groupHoldsQuantifier.back();
            if (!groupHoldsQuantifier.empty()) groupHoldsQuantifier.pop_back();
            if (lastGroupHeldQuantifier && !groupHoldsQuantifier.empty()) groupHoldsQuantifier.back() = true;
            ++i;
            afterGroup = true;
        } else if (quantifierAt(pattern, i, length, repeats, unbounded)) {
            onQuantifier(repeats, unbounded, afterGroup && lastGroupHeldQuantifier);
            if (repeats && !groupHoldsQuantifier.empty()) groupHoldsQuantifier.back() = true;
            i += length;
            afterGroup = false;
        } else {
            ++i;
            afterGroup = false;
        }
    }
}

}  // namespace

bool hasNestedQuantifiers(std::string_view pattern) {
    bool nested = false;
    forEachQuantifier(pattern, [&](bool repeats, bool, bool groupHoldsQuantifier) {
        if (repeats && groupHoldsQuantifier) nested = true;
    });
    return nested;
}

int unboundedQuantifierCount(std::string_view pattern) {
    int count = 0;
    forEachQuantifier(pattern, [&](bool, bool unbounded, bool) { count += unbounded ? 1 : 0; });
    return count;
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
