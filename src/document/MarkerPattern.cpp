/*
 * Prepares a marker for the cheapest matcher that can answer for it, then picks that matcher for
 * each line. compile() fills in a byte prefix, a regular tree with its automaton, or an automaton
 * of the leading part alone. tree_ tells the two automatons apart: with it the automaton's answer
 * is final, without it the automaton only rejects lines before the engine is asked.
 */
#include "document/MarkerPattern.h"

#include "model/ByteNfa.h"
#include "model/RegularSubsetParser.h"

namespace {

std::shared_ptr<const LazyDfa> automatonOf(const RegexTree& tree) {
    ByteNfa nfa;
    // The number 0 given to the tree here is the value firstMatch() is compared with.
    nfa.add(tree, 0);
    return std::make_shared<const LazyDfa>(std::move(nfa));
}

}  // namespace

MarkerPattern::MarkerPattern() : tree_(std::make_shared<const RegexTree>()) {}

MarkerPattern MarkerPattern::compile(std::string_view marker) {
    MarkerPattern pattern;
    pattern.regex_ = Regex(marker);
    // The default pattern's empty tree would make this marker look regular, so it goes before the
    // first return.
    pattern.tree_.reset();
    if (!pattern.regex_.valid()) {
        pattern.literalPath_ = false;  // the engine answers no match for every line
        return pattern;
    }
    const std::optional<std::string>& literal = pattern.regex_.literalPrefix();
    pattern.literalPath_ = literal.has_value();
    if (literal) pattern.literal_ = *literal;
    if (std::optional<RegexTree> tree = RegularSubsetParser::parse(marker)) {
        pattern.tree_ = std::make_shared<const RegexTree>(std::move(*tree));
        // A literal marker keeps its tree without an automaton; matches() returns on the byte
        // comparison before it would use the null pointer.
        if (!pattern.literalPath_) pattern.automaton_ = automatonOf(*pattern.tree_);
    } else {
        const RegexTree leading = RegularSubsetParser::leadingPart(marker);
        if (!leading.children.empty()) pattern.automaton_ = automatonOf(leading);
    }
    return pattern;
}

bool MarkerPattern::matches(std::string_view line) const {
    if (literalPath_) return line.size() >= literal_.size() && line.compare(0, literal_.size(), literal_) == 0;
    if (tree_) return automaton_->firstMatch(line) == 0;
    return mayMatch(line) && regex_.matchPrefix(line);
}

bool MarkerPattern::matchesWithin(std::string_view line, std::ptrdiff_t& passBudget) const {
    if (!needsEngine()) return matches(line);
    return mayMatch(line) && regex_.matchPrefix(line, passBudget);
}

bool MarkerPattern::mayMatch(std::string_view line) const {
    return !automaton_ || tree_ || automaton_->firstMatch(line) == 0;
}
