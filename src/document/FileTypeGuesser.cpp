#include "document/FileTypeGuesser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "config/TextConvert.h"
#include "model/FileTypes.h"

namespace {

struct Candidate {
    const char* token;  // as stored in Viewer.ini
    std::string_view bytes;
    const char* name;
    double weight;  // how readily the candidate is taken: rarer ones need clearer evidence
    // A control byte that no text holds (FIX's SOH): every line it cuts counts as cut
    // consistently, whatever its number of fields (a FIX message has as many as it needs).
    bool anyFieldCount = false;
};

// In order of commonness: a tie goes to the earlier one.
constexpr Candidate kCandidates[] = {
    {",", ",", "comma", 1.0},
    {"<TAB>", "\t", "tab", 1.0},
    {";", ";", "semicolon", 1.0},
    {"|", "|", "pipe", 1.0},
    {"^", "^", "caret", 0.9},
    {"~", "~", "tilde", 0.9},
    {"<US>", "\x1f", "unit separator", 0.9},
    {"<SOH>", "\x01", "start of heading", 0.9, true},  // FIX's delimiter
    {"::", "::", "double colon", 0.9},
    {"||", "||", "double pipe", 0.9},
    {"*", "*", "asterisk", 0.8},
    {":", ":", "colon", 0.6},
};

constexpr std::size_t kMaxCodeLength = 12;
constexpr std::size_t kMaxCodes = 40;
constexpr std::size_t kMaxNumericCodeLength = 3;
constexpr double kMinConsistent = 0.6;  // share of the lines a delimiter must cut consistently
// The same when it cuts every line once and only once: prose with a comma here and there must
// not pass for two columns.
constexpr double kMinConsistentOnce = 0.9;
constexpr std::size_t kHeaderLinesBelow = 200;  // lines compared with a header line
constexpr std::size_t kRecordLines = 100;       // the most lines a quoted field spans
constexpr std::size_t kRulePatternLimit = 200;  // the rule's edit takes 260 characters

constexpr std::size_t npos = std::string_view::npos;

// The closing quote of a field whose opening quote is before `from` ("" inside is a quote).
std::size_t closingQuote(std::string_view line, std::size_t from) {
    while (true) {
        const std::size_t at = line.find('"', from);
        if (at == npos || at + 1 >= line.size() || line[at + 1] != '"') return at;
        from = at + 2;
    }
}

// Calls field(text, quoted) for each field of line cut at delimiter, left to right; a field
// that starts with a double quote runs to its closing quote, or to the end when it has none
// (*open is then set: the record goes on on the next line). Stops when field returns false.
// Returns the number of fields visited.
template <class Field>
std::size_t forEachField(std::string_view line, std::string_view delimiter, Field&& field, bool* open = nullptr) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (true) {
        std::size_t scanFrom = pos;
        bool quoted = false;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = closingQuote(line, pos + 1);
            if (close == npos) {
                if (open) *open = true;
                field(line.substr(pos), false);
                return count + 1;
            }
            quoted = true;
            scanFrom = close + 1;
        }
        const std::size_t next = line.find(delimiter, scanFrom);
        const std::size_t end = next == npos ? line.size() : next;
        ++count;
        if (!field(line.substr(pos, end - pos), quoted) || next == npos) return count;
        pos = next + delimiter.size();
    }
}

std::string_view unquoted(std::string_view field, bool quoted) {
    return quoted && field.size() >= 2 ? field.substr(1, field.find_last_of('"') - 1) : field;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> fieldValues(std::string_view line, std::string_view delimiter) {
    std::vector<std::string_view> values;
    forEachField(line, delimiter, [&](std::string_view field, bool quoted) {
        values.push_back(unquoted(field, quoted));
        return true;
    });
    return values;
}

// A number, an amount, a date or a time.
bool isNumeric(std::string_view value) {
    value = trimmed(value);
    if (value.empty() || value.find_first_of("0123456789") == npos) return false;
    return value.find_first_not_of("0123456789.,-+/: ") == npos;
}

// True when every occurrence of the one-byte delimiter is half of a doubled one.
bool onlyDoubled(const std::vector<std::string>& lines, char c) {
    bool seen = false;
    for (const std::string& line : lines) {
        for (std::size_t at = line.find(c); at != npos; at = line.find(c, at)) {
            if (at + 1 >= line.size() || line[at + 1] != c) return false;
            seen = true;
            at += 2;
        }
    }
    return seen;
}

struct Shape {
    std::size_t line = 0;  // index into the lines
    std::size_t fields = 0;
    std::string_view first;  // as written, quotes included
    bool firstQuoted = false;
};

struct Group {
    std::string_view first;  // as written; empty for the group of every line
    std::size_t lines = 0;
    std::size_t maxFields = 0;
    std::size_t withoutDelimiter = 0;
    std::map<std::size_t, std::size_t> counts;  // fields -> lines

    // The most frequent field count (the larger on a tie) and its lines.
    std::pair<std::size_t, std::size_t> mode() const {
        std::pair<std::size_t, std::size_t> best{0, 0};
        for (const auto& [fields, lines] : counts) {
            if (lines >= best.second) best = {fields, lines};
        }
        return best;
    }
    void add(const Shape& shape) {
        ++lines;
        ++counts[shape.fields];
        maxFields = std::max(maxFields, shape.fields);
        if (shape.fields == 1) ++withoutDelimiter;
    }
};

struct Analysis {
    const Candidate* candidate = nullptr;
    std::vector<Shape> shapes;
    std::vector<Group> groups;  // in order of first appearance
    bool byFirstField = false;
    bool header = false;
    bool quoted = false;
    std::size_t consistent = 0;
    double score = 0;
    std::size_t distinctFirst = 0;
};

// One shape per record: a line, or a line and the lines that follow it while a quoted field
// is open at a line's end (at most kRecordLines of them), as the viewer continues a record.
std::vector<Shape> shapesOf(const std::vector<std::string>& lines, std::string_view delimiter, bool& quoted) {
    std::vector<Shape> shapes;
    shapes.reserve(lines.size());
    auto quotes = [&](std::string_view, bool isQuoted) {
        quoted = quoted || isQuoted;
        return true;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (trimmed(lines[i]).empty()) continue;
        Shape shape;
        shape.line = i;
        forEachField(lines[i], delimiter, [&](std::string_view field, bool isQuoted) {
            shape.first = field;
            shape.firstQuoted = isQuoted;
            return false;
        });
        bool open = false;
        shape.fields = forEachField(lines[i], delimiter, quotes, &open);
        std::size_t fields = shape.fields;
        // The open field closes on a later line; a quote that never closes is no quoted field,
        // and the line stands alone.
        for (std::size_t next = i + 1; open && next < lines.size() && next - i < kRecordLines; ++next) {
            const std::size_t close = closingQuote(lines[next], 0);
            if (close == npos) continue;
            open = false;
            // The text after the closing quote up to the next delimiter ends the open field.
            fields += forEachField(std::string_view(lines[next]).substr(close + 1), delimiter, quotes, &open) - 1;
            quoted = true;
            if (!open) {
                shape.fields = fields;
                i = next;
            }
        }
        shapes.push_back(shape);
    }
    return shapes;
}

// Groups of lines by their first field as written, in order of first appearance.
std::vector<Group> groupByFirstField(const std::vector<Shape>& shapes) {
    std::vector<Group> groups;
    std::unordered_map<std::string_view, std::size_t> index;
    for (const Shape& shape : shapes) {
        auto [at, added] = index.try_emplace(shape.first, groups.size());
        if (added) {
            groups.emplace_back();
            groups.back().first = shape.first;
        }
        groups[at->second].add(shape);
    }
    return groups;
}

// Few distinct short values of which some recur: record codes. A number is a code only when
// it is short (01, 16, 49; not a date or an amount). Strictly: at least half of the lines
// share their first field with another line.
bool looksLikeCodes(const std::vector<Shape>& shapes, const std::vector<Group>& groups, bool strictly) {
    if (groups.size() < 2 || groups.size() > kMaxCodes) return false;
    std::size_t recurring = 0;
    for (const Group& group : groups) recurring += group.lines > 1 ? group.lines : 0;
    if (recurring == 0 || (strictly && recurring * 2 < shapes.size())) return false;
    return std::all_of(shapes.begin(), shapes.end(), [](const Shape& shape) {
        const std::string_view code = unquoted(shape.first, shape.firstQuoted);
        return !code.empty() && code.size() <= kMaxCodeLength && code.find_first_of(" \t") == npos &&
               (code.size() <= kMaxNumericCodeLength || !isNumeric(code));
    });
}

bool countsDiffer(const std::vector<Group>& groups) {
    std::set<std::size_t> modes;
    for (const Group& group : groups) modes.insert(group.mode().first);
    return modes.size() > 1;
}

// The first line is a header: as many fields as most lines, distinct texts, none empty or a
// number, and none of them again in its column below.
bool looksLikeHeader(const std::vector<std::string>& lines, const Analysis& analysis) {
    if (analysis.shapes.size() < 2 || analysis.shapes.front().line != 0) return false;
    const std::string_view delimiter = analysis.candidate->bytes;
    const std::vector<std::string_view> labels = fieldValues(lines[0], delimiter);
    Group below;
    for (std::size_t i = 1; i < analysis.shapes.size(); ++i) below.add(analysis.shapes[i]);
    if (labels.size() < 2 || labels.size() != below.mode().first) return false;
    std::set<std::string_view> distinct;
    for (std::string_view label : labels) {
        if (trimmed(label).empty() || isNumeric(label) || !distinct.insert(label).second) return false;
    }
    // A text of line 1 again in its column below: line 1 is data like the others.
    const std::size_t end = std::min(analysis.shapes.size(), kHeaderLinesBelow + 1);
    for (std::size_t i = 1; i < end; ++i) {
        const auto values = fieldValues(lines[analysis.shapes[i].line], delimiter);
        for (std::size_t j = 0; j < std::min(values.size(), labels.size()); ++j) {
            if (values[j] == labels[j]) return false;
        }
    }
    return true;
}

// Cuts enough of the lines consistently to be proposed at all.
bool convincing(const Analysis& analysis) {
    const bool once = analysis.groups.size() == 1 && analysis.groups.front().mode().first == 2;
    const double share = once ? kMinConsistentOnce : kMinConsistent;
    return static_cast<double>(analysis.consistent) >= share * static_cast<double>(analysis.shapes.size());
}

void score(Analysis& analysis) {
    for (const Group& group : analysis.groups) {
        const auto [fields, lines] = group.mode();
        if (fields < 2) continue;
        analysis.consistent += analysis.candidate->anyFieldCount ? group.lines - group.withoutDelimiter : lines;
        analysis.score += static_cast<double>(lines) * std::sqrt(static_cast<double>(fields - 1));
    }
    analysis.score *= analysis.candidate->weight;
}

std::optional<Analysis> analyse(const std::vector<std::string>& lines, const Candidate& candidate) {
    const std::string_view delimiter = candidate.bytes;
    if (delimiter.size() == 1) {
        const char doubled[] = {delimiter[0], delimiter[0], '\0'};
        const bool hasDoubled = std::any_of(std::begin(kCandidates), std::end(kCandidates),
                                            [&](const Candidate& c) { return c.bytes == doubled; });
        if (hasDoubled && onlyDoubled(lines, delimiter[0])) return std::nullopt;
    }
    Analysis analysis;
    analysis.candidate = &candidate;
    analysis.shapes = shapesOf(lines, delimiter, analysis.quoted);
    const bool cuts = std::any_of(analysis.shapes.begin(), analysis.shapes.end(),
                                  [](const Shape& shape) { return shape.fields > 1; });
    if (!cuts) return std::nullopt;
    std::vector<Group> byFirst = groupByFirstField(analysis.shapes);
    analysis.distinctFirst = byFirst.size();
    // Record types that differ in their field counts need only some recurrence; alike ones
    // must recur clearly and give way to a header line.
    if (looksLikeCodes(analysis.shapes, byFirst, false) && countsDiffer(byFirst)) {
        analysis.byFirstField = true;
    } else {
        analysis.header = looksLikeHeader(lines, analysis);
        analysis.byFirstField = !analysis.header && looksLikeCodes(analysis.shapes, byFirst, true);
    }
    if (analysis.byFirstField) {
        analysis.groups = std::move(byFirst);
    } else {
        analysis.groups.emplace_back();
        for (const Shape& shape : analysis.shapes) analysis.groups.back().add(shape);
    }
    score(analysis);
    return analysis;
}

std::string quotedText(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Text as a label: control characters (a zero byte would cut the value when it is read back)
// become spaces, blanks at the edges go.
std::string printable(std::string_view text) {
    std::string label(text);
    for (char& c : label) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return std::string(trimmed(label));
}

std::string describe(const Candidate& candidate) {
    return quotedText(candidate.token) + " (" + candidate.name + ")";
}

std::string numberedLabels(std::size_t count) {
    std::string labels;
    for (std::size_t j = 1; j <= count; ++j) labels += (j > 1 ? ",Field " : "Field ") + std::to_string(j);
    return labels;
}

// A header text as a field label: commas separate labels and a colon names a field type, so
// both become spaces.
std::string labelFromHeader(std::string_view text, std::size_t position) {
    std::string label(text);
    std::replace(label.begin(), label.end(), ',', ' ');
    std::replace(label.begin(), label.end(), ':', ' ');
    label = printable(label);
    return label.empty() ? "Field " + std::to_string(position) : label;
}

std::string headerLabels(std::string_view line, std::string_view delimiter, std::size_t count) {
    const std::vector<std::string_view> values = fieldValues(line, delimiter);
    std::string labels;
    for (std::size_t j = 0; j < std::max(count, values.size()); ++j) {
        if (j > 0) labels += ",";
        labels += j < values.size() ? labelFromHeader(values[j], j + 1) : "Field " + std::to_string(j + 1);
    }
    return labels;
}

std::string markerOf(const Group& group, std::string_view delimiter) {
    const std::string first(group.first);
    if (group.withoutDelimiter == 0) return "^" + FileTypeGuesser::literalPattern(first + std::string(delimiter));
    if (group.withoutDelimiter == group.lines) return "^" + FileTypeGuesser::literalPattern(first) + "$";
    return "^" + FileTypeGuesser::literalPattern(first) + "(?:" + FileTypeGuesser::literalPattern(delimiter) +
           "|$)";
}

std::string joinedCodes(const std::vector<Group>& groups) {
    std::string codes;
    for (std::size_t i = 0; i < groups.size() && i < 8; ++i) codes += (i ? ", " : "") + std::string(groups[i].first);
    return groups.size() > 8 ? codes + ", ..." : codes;
}

void addRecordTypes(FileTypeGuess& guess, const Analysis& analysis, const std::vector<std::string>& lines) {
    const std::string_view delimiter = analysis.candidate->bytes;
    if (analysis.byFirstField) {
        for (const Group& group : analysis.groups) {
            RecordTypeConfig recordType;
            const std::string label = printable(group.first);
            recordType.label = utf8ToWide(label.empty() ? FileTypeGuesser::literalPattern(group.first) : label);
            recordType.marker = markerOf(group, delimiter);
            recordType.fieldLabels = utf8ToWide(numberedLabels(group.maxFields));
            guess.fileType.recordTypes.push_back(std::move(recordType));
        }
        guess.reasons.push_back({"RecordTypes", "the first field takes " + std::to_string(analysis.groups.size()) +
                                                    " short values that recur (" + joinedCodes(analysis.groups) +
                                                    "): one record type per value, in order of first appearance, "
                                                    "recognised by the value followed by the delimiter"});
        guess.reasons.push_back({"REC001_FieldLabels", "\"Field 1\" ... \"Field N\", N the most fields a line of "
                                                       "the record type has"});
        return;
    }
    RecordTypeConfig recordType;
    recordType.label = L"Record";
    recordType.marker = ".";
    const std::size_t count = analysis.groups.front().maxFields;
    guess.labels = analysis.header ? FileTypeGuess::LabelSource::Header : FileTypeGuess::LabelSource::Numbered;
    recordType.fieldLabels =
        utf8ToWide(analysis.header ? headerLabels(lines[0], delimiter, count) : numberedLabels(count));
    guess.fileType.recordTypes.push_back(std::move(recordType));
    guess.reasons.push_back(
        {"RecordTypes", "one record type for every line: the first field takes " +
                            std::to_string(analysis.distinctFirst) + " different values, not a few record codes" +
                            (analysis.header ? " once the header line is set aside" : "")});
    guess.reasons.push_back(
        {"REC001_FieldLabels",
         analysis.header ? "the fields of line 1, a header: distinct texts, no numbers, none of them again below"
                         : "\"Field 1\" ... \"Field " + std::to_string(count) +
                               "\", the most fields a line has (line 1 is no header)"});
}

// The pattern of text when it fits the rule's edit; otherwise of as much of its start as fits,
// cut between two characters.
std::string ruleLiteral(std::string_view text, bool& whole) {
    std::string pattern = FileTypeGuesser::literalPattern(text);
    whole = pattern.size() <= kRulePatternLimit;
    if (whole) return pattern;
    pattern.clear();
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = end + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        const std::string piece = FileTypeGuesser::literalPattern(text.substr(end, next - end));
        if (pattern.size() + piece.size() > kRulePatternLimit) break;
        pattern += piece;
        end = next;
    }
    return pattern;
}

// As much of the header line's start as the rule takes, ending at a field's end when one fits.
std::string headerRule(std::string_view line, std::string_view delimiter) {
    bool whole = false;
    const std::string all = ruleLiteral(line, whole);
    if (whole) return all;
    std::string rule;
    forEachField(line, delimiter, [&](std::string_view field, bool) {
        const std::size_t end = static_cast<std::size_t>(field.data() - line.data()) + field.size();
        const std::string pattern =
            FileTypeGuesser::literalPattern(line.substr(0, std::min(line.size(), end + delimiter.size())));
        if (pattern.size() > kRulePatternLimit) return false;
        rule = pattern;
        return true;
    });
    return rule.empty() ? all : rule;
}

// A line's text in a reason: its start when it is long.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 60;
    return text.size() <= kShown ? quotedText(text) : quotedText(text.substr(0, kShown)) + "...";
}

void addDetectionRule(FileTypeGuess& guess, const Analysis& analysis, const std::vector<std::string>& lines) {
    const Shape& first = analysis.shapes.front();
    const std::string_view text = lines[first.line];
    const std::string_view delimiter = analysis.candidate->bytes;
    AdftRule& rule = guess.fileType.adftRules[0];
    rule.line = static_cast<std::int32_t>(first.line + 1);
    const std::string number = std::to_string(rule.line);
    bool whole = false;
    if (analysis.header) {
        rule.regex = headerRule(text, delimiter);
        guess.reasons.push_back({"ADFT_Line_01", "line " + number + " starts with the header line's text"});
    } else if (first.fields == 1) {
        rule.regex = ruleLiteral(text, whole);
        if (whole) rule.regex += "$";
        guess.reasons.push_back({"ADFT_Line_01", "line " + number + (whole ? " is " : " starts with ") + shown(text)});
    } else {
        rule.regex = ruleLiteral(std::string(first.first) + std::string(delimiter), whole);
        guess.reasons.push_back({"ADFT_Line_01", "line " + number + " starts with its first field " +
                                                     shown(first.first) + (whole ? " and the delimiter" : "")});
    }
}

void addDelimiter(FileTypeGuess& guess, const Analysis& best, const Analysis* next) {
    guess.fileType.delimiter = best.candidate->token;
    guess.quotedFields = best.quoted;
    std::string why = std::to_string(best.consistent) + " of " + std::to_string(best.shapes.size()) +
                      (best.candidate->anyFieldCount
                           ? " records are cut by it, a byte no text holds (their field counts may differ)"
                           : " records have as many fields as most records of their record type");
    if (next) why += "; next best " + describe(*next->candidate) + " with " + std::to_string(next->consistent);
    guess.reasons.push_back({"Delimiter", describe(*best.candidate) + ": " + why});
    if (best.quoted) {
        guess.fileType.quote = "\"";
        guess.reasons.push_back({"Quote", "fields enclosed in double quotes were seen: a delimiter inside them "
                                          "ends no field"});
    }
}

}  // namespace

FileTypeGuess FileTypeGuesser::guess(const std::vector<std::string>& lines, const std::filesystem::path& fileName,
                                     const std::vector<std::wstring>& themes) {
    std::vector<Analysis> analyses;
    for (const Candidate& candidate : kCandidates) {
        auto analysis = analyse(lines, candidate);
        if (analysis && convincing(*analysis)) analyses.push_back(std::move(*analysis));
    }
    FileTypeGuess guess;
    if (analyses.empty()) {
        guess.problem = "no delimiter found: no candidate cuts most lines into the same number of fields";
        return guess;
    }
    std::stable_sort(analyses.begin(), analyses.end(),
                     [](const Analysis& a, const Analysis& b) { return a.score > b.score; });
    const Analysis& best = analyses.front();
    guess.found = true;
    guess.fileType.label = labelFromFileName(fileName);
    guess.reasons.push_back({"FileLabel", "from the file's name"});
    addDelimiter(guess, best, analyses.size() > 1 ? &analyses[1] : nullptr);
    guess.fileType.theme = themes.empty() ? std::wstring() : themes.front();
    guess.reasons.push_back({"FileTheme", themes.empty() ? "no theme is installed" : "the first installed theme"});
    addDetectionRule(guess, best, lines);
    addRecordTypes(guess, best, lines);
    return guess;
}

std::vector<std::string> FileTypeGuesser::sampleLines(const Editor& editor) {
    Editor::Line count = editor.lineCount();
    if (count > 0 && editor.lineLength(count - 1) == 0) --count;  // the empty line after a final line end
    const auto head = static_cast<Editor::Line>(kHeadLines);
    const auto tail = static_cast<Editor::Line>(kTailLines);
    std::vector<std::string> lines;
    auto take = [&](Editor::Line line) {
        std::string text = editor.lineText(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        lines.push_back(std::move(text));
    };
    for (Editor::Line line = 0; line < std::min(count, head); ++line) take(line);
    for (Editor::Line line = std::max(head, count - tail); line < count; ++line) take(line);
    return lines;
}

std::vector<std::string> FileTypeGuesser::sampleLines(std::string_view text) {
    std::vector<std::string> all;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == npos) end = text.size();
        all.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (all.size() <= kHeadLines + kTailLines) return all;
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(kHeadLines),
              all.end() - static_cast<std::ptrdiff_t>(kTailLines));
    return all;
}

std::string FileTypeGuesser::literalPattern(std::string_view text) {
    if (text.empty()) return {};
    const std::string escaped = FileTypes::markerFromStartsWith(text).substr(1);
    std::string pattern;
    for (char c : escaped) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            pattern += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            pattern += hex;
        } else {
            pattern += c;
        }
    }
    return pattern;
}

std::wstring FileTypeGuesser::labelFromFileName(const std::filesystem::path& fileName) {
    std::string stem = pathToUtf8(fileName.filename());
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    std::string label;
    for (char c : stem) {
        const bool space = c == '_' || c == '-' || c == '.' || c == ' ' || c == ',';
        if (space && (label.empty() || label.back() == ' ')) continue;
        label += space ? ' ' : c;
    }
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label.empty() ? L"New File Type" : utf8ToWide(label);
}
