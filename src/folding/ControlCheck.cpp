/*
 * Parses a text of control checks, such as F3=count(*) mod 10^6, into a ControlCheckList, or gives
 * an error with its position. parse() reads the checks one after another through item(), which
 * hands the brackets to countArguments() or sumArguments(). The readers share pos_, the next
 * unread character, and move it past what they take. A false result travels up unchanged to
 * parse(), which then gives the error instead of the checks already read.
 */
#include "folding/ControlCheck.h"

#include <cctype>

#include "folding/FoldStructs.h"

namespace {

// A recursive-descent reader over the text; the first fault stops it.
class CheckParser {
public:
    explicit CheckParser(std::string_view text) : text_(text) {}

    ControlCheckList parse() {
        ControlCheckList list;
        skipSpaces();
        // Blank text is no fault: it gives an empty list and sets no error.
        if (atEnd()) return list;
        for (;;) {
            ControlCheck check;
            const std::size_t start = pos_;
            if (!item(check)) {
                // One fault voids the whole text, so checks read before it are dropped too. A
                // trailing separator is a fault as well: "F1=count(*)," fails at position 13.
                list.checks.clear();
                list.error = error_;
                return list;
            }
            check.text = trimmedText(start, pos_);
            list.checks.push_back(std::move(check));
            skipSpaces();
            if (atEnd()) return list;
            if (!accept(',') && !accept(';')) {
                list.checks.clear();
                list.error = fault("\",\" or \";\" between checks");
                return list;
            }
        }
    }

private:
    bool item(ControlCheck& check) {
        skipSpaces();
        if (!acceptWord("F")) return fail("F<field>=");
        std::size_t at = pos_;
        // Going back to at makes the message point at the number itself: F0= is reported at
        // position 2, not 3.
        if (!number(check.field) || check.field == 0) return failAt(at, "a field number from 1 after F");
        skipSpaces();
        if (!accept('=')) return fail("\"=\"");
        skipSpaces();
        if (acceptWord("count")) {
            if (!countArguments(check)) return false;
        } else if (acceptWord("sum")) {
            check.kind = ControlCheck::Kind::Sum;
            if (!sumArguments(check)) return false;
        } else {
            return fail("count(...) or sum(...)");
        }
        // The mod part is optional; without it the position returns to just after the closing
        // bracket, and parse() skips the spaces itself.
        const std::size_t beforeMod = pos_;
        skipSpaces();
        if (acceptWord("mod")) {
            skipSpaces();
            std::size_t ten = 0, power = 0;
            at = pos_;
            if (!number(ten) || ten != 10) return failAt(at, "10^N after mod");
            skipSpaces();
            if (!accept('^')) return fail("\"^\" in mod 10^N");
            skipSpaces();
            at = pos_;
            if (!number(power) || power < 1 || power > 30) return failAt(at, "a power from 1 to 30 in mod 10^N");
            check.modPower = static_cast<int>(power);
        } else {
            pos_ = beforeMod;
        }
        return true;
    }

    bool countArguments(ControlCheck& check) {
        skipSpaces();
        if (!accept('(')) return fail("\"(\" after count");
        skipSpaces();
        // The star must stand alone: count(*,REC003) fails at the comma.
        if (accept('*')) {
            check.kind = ControlCheck::Kind::CountAll;
            skipSpaces();
            return accept(')') || fail("\")\" after count(*");
        }
        check.kind = ControlCheck::Kind::Count;
        for (;;) {
            int recordType = 0;
            if (!recordTypeKey(recordType)) return false;
            check.recordTypeNumbers.push_back(recordType);
            skipSpaces();
            if (accept(')')) return true;
            if (!accept(',')) return fail("\",\" or \")\" in count(...)");
            skipSpaces();
        }
    }

    bool sumArguments(ControlCheck& check) {
        skipSpaces();
        if (!accept('(')) return fail("\"(\" after sum");
        skipSpaces();
        for (;;) {
            ControlCheck::FieldRef ref;
            if (!recordTypeKey(ref.recordTypeNumber)) return false;
            // No spaces are skipped around the point, so "REC003 .F2" is a fault.
            if (!accept('.')) return fail("\".F<field>\" after the record type in sum(...)");
            if (!acceptWord("F") || !number(ref.field) || ref.field == 0)
                return fail("a field F1, F2, ... after \".\" in sum(...)");
            check.sumFields.push_back(ref);
            skipSpaces();
            if (accept(')')) return true;
            if (!accept(',')) return fail("\",\" or \")\" in sum(...)");
            skipSpaces();
        }
    }

    // A record-type key: letters, digits and underscores whose number (the digits after its
    // first three characters) is at least 1.
    bool recordTypeKey(int& number) {
        const std::size_t start = pos_;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
        number = FoldStructs::recordTypeNumber(text_.substr(start, pos_ - start));
        if (number >= 1) return true;
        // Back to the key's start, so that the fault names where the key begins.
        pos_ = start;
        return fail("a record type key such as REC003");
    }

    bool number(std::size_t& value) {
        const std::size_t start = pos_;
        value = 0;
        // Nine digits at most keep the value at 999999999 or less, which fits even 32 bits. A
        // tenth digit stays unread and fails the next test: F1234567890= stops at the 0, where "="
        // is expected.
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && pos_ - start < 9)
            value = value * 10 + static_cast<std::size_t>(text_[pos_++] - '0');
        return pos_ > start;
    }

    // A keyword, any case; for F, followed by a digit, for the others not by a letter.
    bool acceptWord(std::string_view word) {
        // pos_ never passes the end, so the subtraction cannot wrap. A failed match leaves pos_
        // alone, which lets item() try count and then sum at the same place.
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) != std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        const std::size_t after = pos_ + word.size();
        // The letter test skips the one-letter F, whose digit number() demands next. Digits may
        // follow the longer words, so mod10^6 is read and model is not.
        if (after < text_.size() && word.size() > 1 && std::isalpha(static_cast<unsigned char>(text_[after]))) return false;
        pos_ = after;
        return true;
    }

    bool accept(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void skipSpaces() {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    bool atEnd() const { return pos_ >= text_.size(); }

    std::string fault(std::string_view expected) const {
        return "position " + std::to_string(pos_ + 1) + ": expected " + std::string(expected);
    }
    // The result is false in every case, so a reader can record the fault and leave in one
    // expression.
    bool fail(std::string_view expected) {
        if (error_.empty()) error_ = fault(expected);
        return false;
    }
    // A fault at the start of the token that began at at.
    bool failAt(std::size_t at, std::string_view expected) {
        pos_ = at;
        return fail(expected);
    }
    std::string trimmedText(std::size_t start, std::size_t end) const {
        std::string_view item = text_.substr(start, end - start);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        return std::string(item);
    }

    // A view only: the caller's characters must outlive the parser, while trimmedText() hands out
    // copies.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

ControlCheckList parseControlChecks(std::string_view text) { return CheckParser(text).parse(); }
