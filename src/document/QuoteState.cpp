#include "document/QuoteState.h"

#include "document/QuotedText.h"

namespace {

// The state at the line's end before the line limit is applied.
QuoteState openAtEnd(const QuoteSyntax& syntax, const QuoteState& atStart, Editor::Line line,
                     std::string_view text) {
    std::size_t from = 0;
    if (atStart.continues()) {
        const std::size_t c = QuotedText::closingQuote(text, syntax.quote, 0);
        if (c == QuotedText::npos) return atStart;  // the same field runs on
        from = c + 1;  // the closed field's tail: not a quote (it would be a doubled one)
    }
    if (!QuotedText::endsInQuote(text, from, syntax.delimiter, syntax.quote, false)) return {};
    return {atStart.continues() ? atStart.recordStart : line, line};
}

}  // namespace

QuoteState stateAfterLine(const QuoteSyntax& syntax, const QuoteState& atStart, Editor::Line line,
                          std::string_view text) {
    if (!syntax.quotes()) return {};
    const QuoteState end = openAtEnd(syntax, atStart, line, text);
    if (end.continues() && line - end.fieldStart + 1 >= syntax.maxLines) return {};
    return end;
}

bool closedByLimit(const QuoteSyntax& syntax, const QuoteState& atStart, Editor::Line line, std::string_view text) {
    if (!syntax.quotes()) return false;
    const QuoteState end = openAtEnd(syntax, atStart, line, text);
    return end.continues() && line - end.fieldStart + 1 >= syntax.maxLines;
}
