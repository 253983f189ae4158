// QuoteState and QuoteSyntax: where a line starts with respect to quoted fields, and the rule
// that carries the state from one line start to the next.
#pragma once

#include <string>
#include <string_view>

#include "host/Editor.h"

struct QuoteSyntax {
    static constexpr int kDefaultMaxLines = 100;

    char quote = 0;         // 0: no quoting, every line starts a record
    std::string delimiter;  // the resolved delimiter, at least one byte when quote is set
    // The most lines one quoted field spans: one still open at the end of its last allowed
    // line is closed there.
    int maxLines = kDefaultMaxLines;

    bool quotes() const { return quote != 0 && !delimiter.empty(); }
    bool operator==(const QuoteSyntax&) const = default;
};

struct QuoteState {
    // The first line of the record that the line continues (it starts inside a quoted
    // field), or -1 when the line starts a record of its own.
    Editor::Line recordStart = -1;
    // The line the open quoted field began on (-1 with recordStart).
    Editor::Line fieldStart = -1;

    bool continues() const { return recordStart >= 0; }
    bool operator==(const QuoteState&) const = default;
};

// The state at the start of line + 1 from the state at the start of line and the line's text
// (its end of line may be included). A field open at the end of its maxLines-th line is closed
// there: the next line starts a record.
QuoteState stateAfterLine(const QuoteSyntax& syntax, const QuoteState& atStart, Editor::Line line,
                          std::string_view text);

// Whether line (with the state atStart) ends a quoted field that the line limit closed.
bool closedByLimit(const QuoteSyntax& syntax, const QuoteState& atStart, Editor::Line line, std::string_view text);
