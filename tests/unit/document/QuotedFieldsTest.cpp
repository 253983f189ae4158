// Quoted fields against an independent reader: generated CSV text with quoted delimiters,
// doubled quotes, empty quoted fields, line breaks inside fields (LF and CR LF), lenient text
// after a closing quote and a last line without a line end. The reader below walks the text
// byte by byte as a CSV reader does; the viewer's line states, each line's field positions
// and the extraction's unquoted values must agree with it everywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/CaretLineReader.h"
#include "document/QuoteCheckpoints.h"
#include "document/QuotedText.h"
#include "document/RecordClassification.h"
#include "extraction/ExtractionEngine.h"
#include "headless/MemoryDocument.h"

namespace {

// One field as the reader saw it: its bytes [start, end) in the text and its value.
struct ReadField {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string value;
};

struct ReadRecord {
    std::vector<ReadField> fields;
};

// A CSV reader, byte by byte: a field that begins with the quote runs to the quote that is not
// doubled; whatever follows up to the delimiter or line end is appended (lenient); outside a
// quote a line end (CR LF, LF or CR) ends the record.
class ReferenceReader {
public:
    ReferenceReader(std::string_view text, std::string_view delimiter, char quote)
        : text_(text), delimiter_(delimiter), quote_(quote) {}

    std::vector<ReadRecord> records() {
        std::vector<ReadRecord> result;
        while (pos_ < text_.size()) result.push_back(record());
        return result;
    }

private:
    bool delimiterAt() const { return text_.compare(pos_, delimiter_.size(), delimiter_) == 0; }
    bool lineEndAt() const { return pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r'); }
    bool atFieldEnd() const { return pos_ >= text_.size() || delimiterAt() || lineEndAt(); }

    ReadRecord record() {
        ReadRecord record;
        for (;;) {
            ReadField field;
            field.start = pos_;
            if (pos_ < text_.size() && text_[pos_] == quote_) {
                ++pos_;
                while (pos_ < text_.size()) {
                    if (text_[pos_] == quote_) {
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote_) {
                            field.value += quote_;
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    field.value += text_[pos_++];
                }
            }
            while (!atFieldEnd()) field.value += text_[pos_++];
            field.end = pos_;
            record.fields.push_back(field);
            if (pos_ < text_.size() && delimiterAt()) {
                pos_ += delimiter_.size();
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '\r') {
                ++pos_;
                if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            } else if (pos_ < text_.size() && text_[pos_] == '\n') {
                ++pos_;
            }
            return record;
        }
    }

    std::string_view text_;
    std::string delimiter_;
    char quote_;
    std::size_t pos_ = 0;
};

// Generated CSV: records of 1 to maxFields fields, each plain, quoted (with delimiters, doubled
// quotes and line breaks inside, sometimes text after the closing quote) or empty.
class CsvGenerator {
public:
    CsvGenerator(unsigned seed, std::string delimiter, char quote, std::size_t maxFields)
        : random_(seed), delimiter_(std::move(delimiter)), quote_(quote), maxFields_(maxFields) {}

    std::string text(int records) {
        std::string out;
        for (int r = 0; r < records; ++r) {
            out += record();
            const bool last = r + 1 == records;
            if (!last || chance(2)) out += chance(2) ? "\r\n" : "\n";
        }
        return out;
    }

private:
    bool chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random_) == 0; }
    char plainChar() {
        static const char letters[] = "abcXYZ 019-;.";
        return letters[std::uniform_int_distribution<std::size_t>(0, sizeof letters - 2)(random_)];
    }
    std::string plain(bool quoteInside) {
        std::string field;
        const int length = std::uniform_int_distribution<int>(1, 6)(random_);
        for (int k = 0; k < length; ++k) field += plainChar();
        if (quoteInside) field.insert(1, 1, quote_);  // an ordinary quote inside the field
        return field;
    }
    std::string quoted() {
        std::string field(1, quote_);
        const int parts = std::uniform_int_distribution<int>(0, 4)(random_);
        for (int k = 0; k < parts; ++k) {
            switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
                case 0: field += delimiter_; break;
                case 1: field += std::string(2, quote_); break;
                case 2: field += chance(2) ? "\r\n" : "\n"; break;
                default: field += plain(false); break;
            }
        }
        field += quote_;
        if (chance(8)) field += plain(true);  // lenient: text after the closing quote
        return field;
    }
    std::string record() {
        const std::size_t count = std::uniform_int_distribution<std::size_t>(1, maxFields_)(random_);
        std::string out;
        for (std::size_t f = 0; f < count; ++f) {
            if (f) out += delimiter_;
            const int kind = std::uniform_int_distribution<int>(0, 9)(random_);
            if (kind < 4) out += quoted();
            else if (kind < 5) out += std::string(2, quote_);
            else if (kind < 6 && f > 0) continue;  // empty
            else out += plain(kind == 6);
        }
        return out;
    }

    std::mt19937 random_;
    std::string delimiter_;
    char quote_;
    std::size_t maxFields_;
};

constexpr std::size_t kLabels = 6;

LoadedFileType quotedTable(char quote) {
    LoadedFileType table;
    table.key = "FT001_CSV";
    table.quote = quote;
    table.quoteMaxLines = 1000000;
    RecordTypeInfo info;
    info.key = "REC001";
    info.pattern = MarkerPattern::compile(".");
    info.fieldLabels.assign(kLabels, L"F");
    info.fieldStyles.assign(kLabels, -1);
    table.recordTypes.push_back(info);
    return table;
}

struct Syntax {
    const char* delimiter;
    char quote;
};

std::string syntaxName(const ::testing::TestParamInfo<Syntax>& info) {
    static const char* const names[] = {"CommaDoubleQuote", "DoubleColon", "TabApostrophe", "PipeApostrophe"};
    return names[info.index];
}

class QuotedFields : public ::testing::TestWithParam<Syntax> {};

TEST_P(QuotedFields, LineStatesFieldPositionsAndValuesAgreeWithTheReader) {
    const Syntax syntax = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // Up to two fields more than labels: quotes in the overflow still carry on.
        const std::string text = CsvGenerator(seed, syntax.delimiter, syntax.quote, kLabels + 2).text(1500);
        const std::vector<ReadRecord> records = ReferenceReader(text, syntax.delimiter, syntax.quote).records();
        MemoryDocument document(text);
        Editor editor = document.editor();
        const LoadedFileType table = quotedTable(syntax.quote);
        QuoteCheckpoints quotes;
        quotes.reset({syntax.quote, syntax.delimiter, table.quoteMaxLines});

        std::size_t recordIndex = 0;
        std::int64_t recordLine = 0;
        for (Editor::Line line = 0; line < editor.lineCount() && recordIndex < records.size(); ++line) {
            const auto lineStart = static_cast<std::size_t>(editor.positionFromLine(line));
            const auto lineEnd = static_cast<std::size_t>(editor.lineEndPosition(line));
            const ReadRecord& record = records[recordIndex];
            const bool continues = lineStart > record.fields.front().start;
            if (!continues) recordLine = line;
            const QuoteState state = quotes.stateAt(editor, line);
            ASSERT_EQ(state.continues(), continues) << "seed " << seed << " line " << line + 1;
            if (continues) ASSERT_EQ(state.recordStart, recordLine) << "line " << line + 1;

            editor.gotoPos(static_cast<Editor::Position>(lineStart));
            const CaretLineFields caret = readCaretLine(editor, table, syntax.delimiter, 1 << 20, &quotes);
            bool firstOnLine = true;
            for (std::size_t j = 0; j < record.fields.size() && j < kLabels; ++j) {
                const ReadField& field = record.fields[j];
                if (field.end < lineStart || field.start > lineEnd) continue;
                if (lineEnd == lineStart) break;  // an empty line inside a field is not split
                if (firstOnLine) ASSERT_EQ(caret.firstField, static_cast<int>(j)) << "line " << line + 1;
                firstOnLine = false;
                const auto start = static_cast<std::int32_t>(std::max(field.start, lineStart) - lineStart);
                const auto end = static_cast<std::int32_t>(std::min(field.end, lineEnd) - lineStart) - 1;
                ASSERT_EQ(caret.fieldStarts.at(j), start) << "line " << line + 1 << " field " << j + 1;
                ASSERT_EQ(caret.fieldEnds.at(j), end) << "line " << line + 1 << " field " << j + 1;
            }
            // The record's last line: the next line starts the next record.
            const std::size_t recordEnd = record.fields.back().end;
            if (recordEnd <= lineEnd) ++recordIndex;
        }
        EXPECT_EQ(recordIndex, records.size());

        // Extraction: every labelled field's unquoted value, record by record.
        std::vector<ExtractionItem> items;
        for (std::size_t j = 0; j < kLabels; ++j) items.push_back({0, static_cast<int>(j), "", "\x1F"});
        ExtractionRecordTypes types;
        types.fieldCounts = {static_cast<int>(kLabels)};
        types.classify = [&table](std::string_view line) { return classifyLine(table, line); };
        types.quoting = quotes.syntax();
        std::string expected;
        for (const ReadRecord& record : records) {
            for (std::size_t j = 0; j < kLabels; ++j)
                expected += (j < record.fields.size() ? record.fields[j].value : std::string()) + "\x1F";
            expected += '\n';
        }
        EXPECT_EQ(extractText(editor, items, false, syntax.delimiter, types), expected) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Syntaxes, QuotedFields,
                         ::testing::Values(Syntax{",", '"'}, Syntax{"::", '"'}, Syntax{"\t", '\''},
                                           Syntax{"|", '\''}),
                         syntaxName);

}  // namespace

namespace {

// The state of every line start by one pass from the top, as the checkpoints must give it.
std::vector<QuoteState> fullScan(MemoryDocument& document, const QuoteSyntax& syntax) {
    std::vector<QuoteState> states;
    QuoteState state;
    for (Editor::Line line = 0; line < document.lineCount(); ++line) {
        states.push_back(state);
        const auto start = static_cast<std::size_t>(document.lineStart(line));
        const auto end = static_cast<std::size_t>(document.lineStart(line + 1));
        state = stateAfterLine(syntax, state, line, std::string_view(document.text()).substr(start, end - start));
    }
    states.push_back(state);
    return states;
}

// Random edits (a quote, a line break or a whole line put in or taken out) of a 100,000-line
// document: after each, the checkpointed states equal a full rescan, at every checkpoint
// spacing and around the edit, also when two edits come before the next question.
TEST(QuoteCheckpoints, AfterEveryRandomEditTheStatesEqualAFullRescan) {
    std::string text;
    std::mt19937 random(7);
    for (int line = 0; line < 100000; ++line) {
        text += (line % 37 == 0) ? "1,\"open\n" : (line % 37 == 1 ? "still\",2\n" : "a,\"b,c\",d\n");
    }
    MemoryDocument document(text);
    Editor editor = document.editor();
    const QuoteSyntax syntax{'"', ",", 100};
    QuoteCheckpoints quotes;
    quotes.reset(syntax);
    quotes.stateAt(editor, editor.lineCount());  // every checkpoint laid down
    const char* inserts[] = {"\"", "\n", "x,\"y\n", "\"\"", ",\"z"};
    for (int edit = 0; edit < 60; ++edit) {
        const Editor::Line lines = editor.lineCount();
        const Editor::Position at = editor.positionFromLine(std::uniform_int_distribution<Editor::Line>(0, lines - 2)(random)) +
                                    std::uniform_int_distribution<int>(0, 3)(random);
        const Editor::Line before = editor.lineCount();
        if (edit % 3 == 2) {
            const Editor::Line line = editor.lineFromPosition(at);
            editor.deleteRange(editor.positionFromLine(line), editor.lineLength(line));  // a whole line out
        } else {
            editor.insertText(at, inserts[std::uniform_int_distribution<int>(0, 4)(random)]);
        }
        quotes.edited(editor.lineFromPosition(at), editor.lineCount() - before);
        if (edit % 4 == 1) continue;  // now and then two edits before the next question
        const std::vector<QuoteState> expected = fullScan(document, syntax);
        const Editor::Line edited = editor.lineFromPosition(at);
        for (Editor::Line line = 0; line <= editor.lineCount(); line += QuoteCheckpoints::kSpacing / 2)
            ASSERT_EQ(quotes.stateAt(editor, line), expected[static_cast<std::size_t>(line)]) << edit << " " << line;
        for (Editor::Line line = std::max<Editor::Line>(edited - 3, 0); line < std::min(edited + 250, editor.lineCount());
             ++line)
            ASSERT_EQ(quotes.stateAt(editor, line), expected[static_cast<std::size_t>(line)]) << edit << " " << line;
        ASSERT_EQ(quotes.stateAt(editor, editor.lineCount()), expected.back()) << edit;
    }
}

// An edit that leaves the states below it as they were costs the lines up to the next
// checkpoint, not the rest of the document; a caret move costs at most the lines from the
// nearest checkpoint.
TEST(QuoteCheckpoints, AnEditRescansUpToTheNextCheckpointThatAgrees) {
    std::string text;
    for (int line = 0; line < 1000000 / 10; ++line) text += "a,\"b\nc\",d\n";
    MemoryDocument document(text);
    Editor editor = document.editor();
    QuoteCheckpoints quotes;
    quotes.reset({'"', ",", 100});
    quotes.stateAt(editor, editor.lineCount());
    const std::int64_t full = quotes.linesScanned();

    const Editor::Line middle = editor.lineCount() / 2;
    editor.insertText(editor.positionFromLine(middle), "x\n");
    quotes.edited(middle, 1);
    EXPECT_FALSE(quotes.stateAt(editor, middle + 1).continues());
    EXPECT_TRUE(quotes.stateAt(editor, middle + 2).continues());  // the record "a,"b" ... below
    quotes.stateAt(editor, editor.lineCount());
    EXPECT_LT(quotes.linesScanned() - full, 3 * QuoteCheckpoints::kSpacing);

    const std::int64_t before = quotes.linesScanned();
    quotes.stateAt(editor, 12345);
    EXPECT_LE(quotes.linesScanned() - before, QuoteCheckpoints::kSpacing);
}

// A stray quote closes its field after the line limit: the next line starts a record again.
TEST(QuoteCheckpoints, AFieldIsClosedAtTheEndOfItsLastAllowedLine) {
    MemoryDocument document("1,\"stray\nb\nc\nd\ne\n2,x\n");
    Editor editor = document.editor();
    QuoteCheckpoints quotes;
    quotes.reset({'"', ",", 3});
    const bool expected[] = {false, true, true, false, false, false};
    for (Editor::Line line = 0; line < 6; ++line)
        EXPECT_EQ(quotes.stateAt(editor, line).continues(), expected[line]) << line;
    EXPECT_TRUE(closedByLimit(quotes.syntax(), quotes.stateAt(editor, 2), 2, "c"));
    EXPECT_FALSE(closedByLimit(quotes.syntax(), quotes.stateAt(editor, 1), 1, "b"));
}

}  // namespace

namespace {

// Two edits before the next question: the checkpoints that agree after the first edit do not
// vouch for those after the second.
TEST(QuoteCheckpoints, ASecondEditKeepsTheCheckpointsBelowItInvalid) {
    std::string text;
    for (int line = 0; line < 3 * QuoteCheckpoints::kSpacing; ++line) text += "a,b\n";
    MemoryDocument document(text);
    Editor editor = document.editor();
    QuoteCheckpoints quotes;
    quotes.reset({'"', ",", 100});
    quotes.stateAt(editor, editor.lineCount());
    editor.insertText(editor.positionFromLine(10), "c");
    quotes.edited(10, 0);
    const Editor::Line opening = 2 * QuoteCheckpoints::kSpacing - 2;
    editor.insertText(editor.positionFromLine(opening), "1,\"");
    quotes.edited(opening, 0);
    EXPECT_FALSE(quotes.stateAt(editor, 100).continues());
    EXPECT_TRUE(quotes.stateAt(editor, opening + 3).continues());
    EXPECT_EQ(quotes.stateAt(editor, opening + 3).recordStart, opening);
}

}  // namespace
