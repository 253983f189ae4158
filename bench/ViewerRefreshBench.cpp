// One visualization pass (refreshView) over a full screen: 60 visible lines of 40 fields
// with a "|" delimiter, 3 record types, one field-type field per record type, caret on screen
// so the cursor position data is built too. The same pass over a 1,000-line and a
// 10-million-line document shows that a pass does not grow with the document.
//
// The quoted pair: a file whose every fourth field is quoted and whose every twentieth line
// opens a field that goes on to the next line, passed with the file type's Quote on and off,
// shows what quoting costs a pass (quotedRefreshView / unquotedRefreshView).
//
// validatedRefreshView is refreshView's pass with the field type's validation expression in
// FieldTypes.ini and RT_StrictFields=Y on every record type: each line's Money field is
// checked and its field count compared, and the invalid fields marked; against refreshView it
// shows what validation adds to a pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/ConfigStore.h"
#include "headless/HeadlessHost.h"
#include "viewer/ViewerHub.h"

namespace {

const char* kViewer =
    "[Base]\r\nFileTypes=FT001_BENCH\r\n\r\n"
    "[FT001_BENCH]\r\nFileLabel=Bench\r\nDelimiter=|\r\nFileTheme=Ten\r\n"
    "RecordTypes=REC001,REC002,REC003\r\n";
const char* kQuote = "Quote=\"\r\n";

std::string recordType(int number, const char* marker) {
    std::string key = "REC00" + std::to_string(number);
    std::string labels;
    for (int f = 1; f <= 40; ++f) {
        if (f > 1) labels += ',';
        labels += 'F';
        labels += std::to_string(f);
        if (f == 7) labels += ":Money";
    }
    return key + "_Label=Type " + std::to_string(number) + "\r\n" + key + "_Marker=" + marker + "\r\n" + key +
           "_FieldLabels=" + labels + "\r\n";
}

std::string themes() {
    std::string text = "[Base]\r\nThemes=Ten\r\n\r\n[Ten]\r\nCount=10\r\nEOL=FFFFFF 0000FF 11\r\n";
    for (int i = 0; i < 10; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "BFBI_%02d=%02XE0E0 000000 00\r\n", i, 0x10 * i);
        text += line;
    }
    return text;
}

// 40 fields of one to three bytes; the three record types in turn.
std::string line(int number) {
    static const char* prefixes[] = {"H", "D", "T"};
    std::string text = prefixes[number % 3];
    for (int f = 1; f < 40; ++f) {
        text += '|';
        text.append(static_cast<std::size_t>(1 + (f + number) % 3), static_cast<char>('a' + f % 26));
    }
    text += '\n';
    return text;
}

// The same line with every fourth field quoted; every twentieth line ends inside a quoted
// field that the next line closes.
std::string quotedLine(int number) {
    static const char* prefixes[] = {"H", "D", "T"};
    std::string text = prefixes[number % 3];
    const bool opens = number % 20 == 19;
    for (int f = 1; f < 40; ++f) {
        text += '|';
        const std::string value(static_cast<std::size_t>(1 + (f + number) % 3), static_cast<char>('a' + f % 26));
        if (opens && f == 39) {
            text += "\"" + value + "\nclosed\"";
        } else if (f % 4 == 0) {
            text += "\"" + value + "\"";
        } else {
            text += value;
        }
    }
    text += '\n';
    return text;
}

struct Viewer {
    std::filesystem::path root;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<ViewerHub> hub;
    MemoryDocument* document = nullptr;

    // quoting: 0 the plain file; 1 the quoted file without Quote; 2 the quoted file with it.
    // validated: FieldTypes.ini gives Money an expression and every record type is strict.
    explicit Viewer(long long lines, int quoting = 0, bool validated = false) {
        root = std::filesystem::temp_directory_path() /
               ("tavrel-viewer-bench-" + std::to_string(lines) + "-" + std::to_string(quoting) +
                (validated ? "-v" : ""));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config" / "Tavrel");
        std::filesystem::create_directories(root / "plugins" / "Tavrel");
        write("Viewer.ini",
              std::string(kViewer) + (quoting == 2 ? kQuote : "") + recordType(1, "^H") + recordType(2, "^D") +
                  recordType(3, "^T") +
                  (validated ? "REC001_StrictFields=Y\r\nREC002_StrictFields=Y\r\nREC003_StrictFields=Y\r\n" : ""));
        write("Themes.ini", themes());
        write("FieldTypes.ini", std::string("[Styles]\r\nMoney=00C000 000000 10\r\n") +
                                    (validated ? "[Validations]\r\nMoney=[a-z]{1,2}\r\n" : ""));
        host = std::make_unique<HeadlessHost>(root / "plugins", root / "config");
        ConfigStore::initialize(*host);
        std::string text;
        text.reserve(static_cast<std::size_t>(lines) * 82);
        if (quoting == 0) {
            const std::string cycle[3] = {line(0), line(1), line(2)};
            for (long long i = 0; i < lines; ++i) text += cycle[i % 3];
        } else {
            std::string cycle[60];
            for (int i = 0; i < 60; ++i) cycle[i] = quotedLine(i);
            for (long long i = 0; i < lines; ++i) text += cycle[i % 60];
        }
        document = host->document(host->openDocument(root / "data.txt", text));
        document->setLinesOnScreen(60);
        const long long top = lines / 2 > 30 ? lines / 2 : 0;  // a screen in the middle
        document->setFirstVisibleLine(top);
        document->editor().gotoPos(document->lineStart(top + 10) + 20);
        hub = std::make_unique<ViewerHub>(*host);
        hub->initialise();
        hub->documents().panelVisible = true;
        hub->visualizeDocument("FT001_BENCH", false, false, false);
    }
    ~Viewer() { std::filesystem::remove_all(root); }
    void write(const char* name, const std::string& text) {
        std::ofstream(root / "config" / "Tavrel" / name, std::ios::binary) << text;
    }
};

void refreshView(benchmark::State& state) {
    Viewer viewer(state.range(0));
    if (viewer.hub->caretLine().recordType < 0) state.SkipWithError("the caret line was not classified");
    for (auto _ : state) {
        viewer.hub->refreshView();
        benchmark::DoNotOptimize(viewer.hub->caretLine().recordType);
    }
    // Time per iteration is the time of one pass.
    state.counters["document_lines"] = static_cast<double>(state.range(0));
}

void quotedPass(benchmark::State& state, int quoting) {
    Viewer viewer(state.range(0), quoting);
    if (viewer.hub->caretLine().recordType < 0) state.SkipWithError("the caret line was not classified");
    for (auto _ : state) {
        viewer.hub->refreshView();
        benchmark::DoNotOptimize(viewer.hub->caretLine().recordType);
    }
    state.counters["document_lines"] = static_cast<double>(state.range(0));
}

void validatedRefreshView(benchmark::State& state) {
    Viewer viewer(state.range(0), 0, true);
    if (viewer.hub->fieldValidator().empty()) state.SkipWithError("nothing to validate");
    for (auto _ : state) {
        viewer.hub->refreshView();
        benchmark::DoNotOptimize(viewer.hub->caretLine().problems.size());
    }
    state.counters["document_lines"] = static_cast<double>(state.range(0));
}

void unquotedRefreshView(benchmark::State& state) { quotedPass(state, 1); }
void quotedRefreshView(benchmark::State& state) { quotedPass(state, 2); }

}  // namespace

BENCHMARK(refreshView)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(validatedRefreshView)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(unquotedRefreshView)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(quotedRefreshView)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
