// Classification with regular-expression markers of real shapes (the configuration of
// bench/regex-markers/Viewer.ini) beside literal prefixes on the same records, and with 10,000
// record types beside one; each benchmark times both sides in every iteration and prints
// their speeds and the ratio:
//   NmeaRegexVsLiteral   ten markers such as \$[A-Z]{2}GGA, on a 20 MB NMEA 0183 log, against
//                        ten "Starts With" markers (^\$GPGGA, ...) on the same lines
//   X12RegexVsLiteral    eleven markers such as \s*ST\* and \s*(GS|GE)\* on a 20 MB indented
//                        X12 835 file, against literal markers (^ST\* ...) on the same segments
//                        without their indentation
//   ManyRecordTypes      10,000 record types \s*R00000\| ... \s*R09999\| on 10 MB of lines of
//                        all of them, against one marker \s*R\d{5}\| on the same lines
// With --generate nmea|x12 FILE [MB] the program only writes a generated file (default
// 100 MB; used by compare-regex-markers.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "RegexMarkerFiles.h"
#include "MarkerTable.h"
#include "document/RecordClassification.h"

namespace {

constexpr std::size_t kBenchBytes = 20'000'000;

std::vector<std::string_view> linesOf(const std::string& text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.emplace_back(text.data() + start, end - start);
    return lines;
}

// Seconds to classify every line; the record-type counts go to counts.
double classifyAll(const LoadedFileType& table, const std::vector<std::string_view>& lines, std::vector<long>& counts) {
    counts.assign(table.recordTypes.size() + 1, 0);
    const auto start = std::chrono::steady_clock::now();
    for (std::string_view line : lines) ++counts[static_cast<std::size_t>(classifyLine(table, line) + 1)];
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t bytesOf(const std::vector<std::string_view>& lines) {
    std::size_t bytes = 0;
    for (std::string_view line : lines) bytes += line.size();
    return bytes;
}

// Times the regular-expression table on its lines and the comparison table on its lines in
// every iteration; both must give the same counts per record type.
void compare(benchmark::State& state, const LoadedFileType& regex, const std::vector<std::string_view>& regexLines,
             const LoadedFileType& other, const std::vector<std::string_view>& otherLines, bool sameCounts) {
    double regexSeconds = 0, otherSeconds = 0;
    std::vector<long> regexCounts, otherCounts;
    for (auto _ : state) {
        regexSeconds += classifyAll(regex, regexLines, regexCounts);
        otherSeconds += classifyAll(other, otherLines, otherCounts);
    }
    if (regexCounts.front() != 0) state.SkipWithError("a line was not classified");
    if (sameCounts && regexCounts != otherCounts) state.SkipWithError("the two tables classify differently");
    const double iterations = static_cast<double>(state.iterations());
    const double regexMBps = static_cast<double>(bytesOf(regexLines)) * iterations / regexSeconds / 1e6;
    const double otherMBps = static_cast<double>(bytesOf(otherLines)) * iterations / otherSeconds / 1e6;
    state.counters["regex_MBps"] = regexMBps;
    state.counters["other_MBps"] = otherMBps;
    state.counters["regex_vs_other"] = regexMBps / otherMBps;
    state.counters["lines"] = static_cast<double>(regexLines.size());
}

const std::vector<std::string> kNmeaMarkers = {
    "\\$[A-Z]{2}GGA,", "\\$[A-Z]{2}RMC,", "\\$[A-Z]{2}GSA,", "\\$[A-Z]{2}GSV,", "\\$[A-Z]{2}VTG,",
    "\\$[A-Z]{2}GLL,", "\\$[A-Z]{2}ZDA,", "\\$PGRM[A-Z],", "\\$[A-Z]{2}[A-Z]{3},", "![A-Z]{5},"};
const std::vector<std::string> kNmeaLiterals = {"^\\$GPGGA,", "^\\$GPRMC,", "^\\$GPGSA,", "^\\$GPGSV,", "^\\$GPVTG,",
                                                "^\\$GPGLL,", "^\\$GPZDA,", "^\\$PGRM",   "^\\$GPTXT,", "^!AIVDM,"};

void NmeaRegexVsLiteral(benchmark::State& state) {
    const std::string text = bench::generateNmeaLog(kBenchBytes);
    const std::vector<std::string_view> lines = linesOf(text);
    compare(state, bench::markerTable(kNmeaMarkers), lines, bench::markerTable(kNmeaLiterals), lines, true);
}
BENCHMARK(NmeaRegexVsLiteral)->Unit(benchmark::kMillisecond)->MinTime(2.0);

const std::vector<std::string> kX12Markers = {"\\s*ISA\\*", "\\s*IEA\\*", "\\s*(GS|GE)\\*", "\\s*ST\\*",
                                              "\\s*SE\\*",  "\\s*BPR\\*", "\\s*TRN\\*",     "\\s*N1\\*",
                                              "\\s*CLP\\*", "\\s*(SVC|CAS|DTM)\\*",           "\\s*NM1\\*"};
// Literal markers for the same segments flush left; the combined ones take one marker each.
const std::vector<std::string> kX12Literals = {"^ISA\\*", "^IEA\\*", "^GS\\*", "^GE\\*", "^ST\\*", "^SE\\*", "^BPR\\*",
                                               "^TRN\\*", "^N1\\*",  "^CLP\\*", "^SVC\\*", "^CAS\\*", "^DTM\\*",
                                               "^NM1\\*"};

void X12RegexVsLiteral(benchmark::State& state) {
    const std::string text = bench::generateX12File(kBenchBytes);
    std::string flush;
    flush.reserve(text.size());
    for (std::string_view line : linesOf(text)) {
        flush += line.substr(line.find_first_not_of(' '));
        flush += '\n';
    }
    compare(state, bench::markerTable(kX12Markers), linesOf(text), bench::markerTable(kX12Literals), linesOf(flush), false);
}
BENCHMARK(X12RegexVsLiteral)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ManyRecordTypes(benchmark::State& state) {
    std::vector<std::string> markers;
    char piece[128];
    for (int i = 0; i < 10'000; ++i) {
        std::snprintf(piece, sizeof piece, "\\s*R%05d\\|", i);
        markers.emplace_back(piece);
    }
    std::string text;
    bench::Random random;
    while (text.size() < 10'000'000) {
        std::snprintf(piece, sizeof piece, "R%05u|2026-12-20|%u|some text of the record|%u\n", random.below(10'000),
                      random.next(), random.below(100000));
        text += piece;
    }
    const std::vector<std::string_view> lines = linesOf(text);
    compare(state, bench::markerTable(markers), lines, bench::markerTable({"\\s*R\\d{5}\\|"}), lines, false);
}
BENCHMARK(ManyRecordTypes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--generate") == 0) {
        const std::size_t megabytes = argc >= 5 ? std::stoul(argv[4]) : 100;
        const std::string kind = argv[2];
        const std::string text = kind == "nmea" ? bench::generateNmeaLog(megabytes * 1'000'000)
                                                : bench::generateX12File(megabytes * 1'000'000);
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        return out.write(text.data(), static_cast<std::streamsize>(text.size())) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
