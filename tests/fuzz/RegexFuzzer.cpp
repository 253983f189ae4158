// Patterns and lines of arbitrary bytes through the regular-expression wrapper, a record
// type's marker and an auto-detection rule. Input: the pattern, LF, one byte that is the
// rule's line number (signed: negative counts from the end), then the document text; the
// matchers are tried on the document's first line.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "config/TextConvert.h"
#include "document/FileTypeDetector.h"
#include "document/MarkerPattern.h"
#include "headless/MemoryDocument.h"
#include "model/Regex.h"

namespace {

void checkRegex(const Regex& regex, std::string_view pattern, std::string_view line) {
    fuzzCheck(regexIsInvalid(pattern) == !regex.valid(), "regexIsInvalid agrees with the compiled pattern");
    // Arbitrary bytes need not be valid UTF-8, so the wide pattern may differ from the narrow one.
    // The message is therefore compared with the wide pattern's own compilation.
    const std::wstring wide = utf8ToWide(pattern);
    const bool wideValid = Regex::fromWide(wide).valid();
    fuzzCheck(checkRegexMessage(L"Marker", wide).has_value() == !wideValid,
              "the invalid-expression message is given exactly for a pattern that does not compile");
    // All three run before the validity test, so invalid patterns are tried too, and before gaveUp
    // is read, since it tells about matches already made.
    bool whole = regex.matchWhole(line);
    bool prefix = regex.matchPrefix(line);
    bool anywhere = regex.search(line);
    if (!regex.valid()) {
        fuzzCheck(!regex.error().empty(), "an invalid pattern has an error text");
        fuzzCheck(!whole && !prefix && !anywhere, "an invalid pattern matches nothing");
        return;
    }
    fuzzCheck(regex.error().empty(), "a valid pattern has no error text");
    // A match given up as too costly counts as no match, so the answers only agree without one.
    if (regex.gaveUp()) return;
    // Each kind of match implies the next weaker one. The pattern "b" matches "b" in all three
    // ways, "ba" as prefix and search, and "ab" by search alone.
    fuzzCheck(!whole || prefix, "a whole match is a prefix match");
    fuzzCheck(!prefix || anywhere, "a prefix match is found by a search");
    if (const auto& literal = regex.literalPrefix())
        fuzzCheck(prefix == line.starts_with(*literal), "a literal pattern matches as a byte comparison");
}

// Compiles the pattern a second time as a marker and compares its two ways of matching with each
// other and with the plain expression.
void checkMarker(const Regex& regex, std::string_view pattern, std::string_view line) {
    MarkerPattern marker = MarkerPattern::compile(pattern);
    fuzzCheck(marker.marker() == pattern, "a marker keeps its pattern");
    fuzzCheck(marker.valid() == regex.valid(), "a marker compiles as the expression does");
    bool matches = marker.matches(line);
    if (!regex.valid()) {
        fuzzCheck(!matches, "a marker that does not compile matches no line");
        return;
    }
    bool engine = marker.matchesWithEngine(line);
    bool prefix = regex.matchPrefix(line);
    // Marker and expression can give up separately, and either one would turn a match into a false
    // "no", so the answers are compared only when neither did.
    if (marker.gaveUp() || regex.gaveUp()) return;
    fuzzCheck(matches == engine, "the literal path answers as the engine");
    fuzzCheck(matches == prefix, "a marker matches at the line's start");
}

// Takes the whole text, not just the first line, because the rule picks its own line.
void checkRule(const Regex& regex, std::string_view pattern, signed char lineNumber, std::string_view text) {
    MemoryDocument document(text);
    bool gaveUp = false;
    RuleOutcome outcome =
        evaluateRule(document.editor(), AdftRule{lineNumber, std::string(pattern)}, &gaveUp);
    if (gaveUp) fuzzCheck(outcome == RuleOutcome::Fails, "a match given up on fails the rule");
    if (lineNumber == 0 || pattern.empty() || !regex.valid())
        fuzzCheck(outcome == RuleOutcome::Skipped, "a rule that is off or invalid is skipped");
    Editor::Line lines = document.lineCount();
    // With three lines, 4 and -4 both name a missing line. The negation is done in int, so -128
    // becomes 128 without overflow.
    if (lineNumber > lines || -lineNumber > lines)
        fuzzCheck(outcome == RuleOutcome::Skipped, "a rule on a missing line is skipped");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::string_view pattern = input.line();
    // A byte of 0xFF gives -1. When nothing follows the pattern the byte reads as 0, which turns
    // the rule off.
    auto lineNumber = static_cast<signed char>(input.byte());
    std::string_view text = input.rest();
    std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));

    Regex regex(pattern);
    checkRegex(regex, pattern, firstLine);
    checkMarker(regex, pattern, firstLine);
    checkRule(regex, pattern, lineNumber, text);
    return 0;
}
