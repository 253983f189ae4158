// Whole-document validation of a generated BAI2-like file (about 100 MB): every line read
// through the direct function, classified, its fields validated by their field types'
// expressions (dates, amounts), trailers held to RT_StrictFields, and the account, group and
// file trailers' control totals summed exactly. Printed per size: the speed (bytes_per_second)
// and how much the process's peak memory grew during the pass (rss_growth_MB), which stays
// flat from 10 MB to 100 MB: the pass holds the open blocks, never the document's lines.
// BM_ValidationRunSlices is the same pass as Validate Document runs it in the editor: slice
// after slice of ValidationRun::step, the errors kept in its sorted list (slices per pass are
// printed as "slices").
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>
#include <string>

#include "folding/DocumentValidator.h"
#include "headless/MemoryDocument.h"
#include "viewer/ValidationRun.h"

namespace {

RecordTypeInfo recordType(const char* key, const char* marker, std::vector<std::wstring> labels, bool strict) {
    RecordTypeInfo info;
    info.key = key;
    info.label = std::wstring(key, key + 6);
    info.pattern = MarkerPattern::compile(marker);
    info.marker = info.pattern.marker();
    info.fieldLabels = std::move(labels);
    info.strictFields = strict;
    return info;
}

LoadedFileType bai2Types() {
    LoadedFileType table(
        "FT001_BAI2",
        {recordType("REC001", "^01,", {L"Code", L"Sender", L"Receiver", L"Created:BankDate", L"Time", L"Id"}, false),
         recordType("REC002", "^02,", {L"Code", L"Receiver", L"Originator", L"Status", L"As-of:BankDate"}, false),
         recordType("REC003", "^03,", {L"Code", L"Account", L"Currency", L"Type", L"Amount:Amount"}, false),
         recordType("REC004", "^16,", {L"Code", L"Type", L"Amount:Amount", L"Funds", L"Ref", L"Text"}, false),
         recordType("REC005", "^49,", {L"Code", L"Total:Amount", L"Records"}, true),
         recordType("REC006", "^98,", {L"Code", L"Total:Amount", L"Accounts", L"Records"}, true),
         recordType("REC007", "^99,", {L"Code", L"Total:Amount", L"Groups", L"Records"}, true)});
    table.recordEnd = "/";
    return table;
}

std::vector<BlockChecks> bai2Blocks() {
    auto block = [](int number, int priority, const wchar_t* ends, const char* checks) {
        return BlockChecks{AppliedFoldBlock{number, priority, false, ends, checks}, parseControlChecks(checks)};
    };
    return {block(1, 1, L"REC007", "F2=sum(REC006.F2),F3=count(REC002),F4=count(*)"),
            block(2, 2, L"REC006", "F2=sum(REC005.F2),F3=count(REC003),F4=count(*)"),
            block(3, 3, L"REC005", "F2=sum(REC003.F5,REC004.F3),F3=count(*)")};
}

// Amounts in cents written with two decimals; every trailer carries its true totals.
std::string cents(long long value) {
    const long long magnitude = value < 0 ? -value : value;
    std::string text = std::to_string(magnitude / 100) + "." + (magnitude % 100 < 10 ? "0" : "") +
                       std::to_string(magnitude % 100);
    return value < 0 ? "-" + text : text;
}

std::string generateBai2(std::size_t bytes) {
    std::mt19937_64 random(7);
    std::string text = "01,BANK,CUSTOMER,261231,0800,7/\n";
    long long fileTotal = 0, lines = 1, groups = 0;
    while (text.size() < bytes) {
        const long long groupStart = lines;
        text += "02,CUSTOMER,BANK,1,261231/\n";
        ++lines;
        long long groupTotal = 0, accounts = 0;
        for (int a = 0; a < 20; ++a, ++accounts) {
            const long long accountStart = lines;
            const long long opening = static_cast<long long>(random() % 10'000'000);
            text += "03,0975312468,EUR,010," + cents(opening) + "/\n";
            ++lines;
            long long total = opening;
            for (int t = 0; t < 30; ++t) {
                const long long value = static_cast<long long>(random() % 2'000'000) - 500'000;
                total += value;
                text += "16,195," + cents(value) + ",0,REF" + std::to_string(t) + ",payment received with thanks/\n";
                ++lines;
            }
            ++lines;
            text += "49," + cents(total) + "," + std::to_string(lines - accountStart) + "/\n";
            groupTotal += total;
        }
        ++lines;
        text += "98," + cents(groupTotal) + "," + std::to_string(accounts) + "," + std::to_string(lines - groupStart) +
                "/\n";
        fileTotal += groupTotal;
        ++groups;
    }
    ++lines;
    text += "99," + cents(fileTotal) + "," + std::to_string(groups) + "," + std::to_string(lines) + "/\n";
    return text;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ValidateDocument(benchmark::State& state) {
    MemoryDocument document(generateBai2(static_cast<std::size_t>(state.range(0)) * 1'000'000));
    const LoadedFileType table = bai2Types();
    const FieldValidator fields(table.recordTypes, {{L"BankDate", "\\d{6}"}, {L"Amount", "[+-]?\\d+(\\.\\d+)?"}});
    DocumentValidator validator(table, ",", fields, bai2Blocks());
    const double before = peakMegabytes();
    std::int64_t errors = 0;
    for (auto _ : state) {
        errors = 0;
        validateDocument(document.editor(), validator, [&](const DataError&) { return ++errors, true; });
    }
    if (errors != 0) state.SkipWithError("the generated file has errors");
    state.SetBytesProcessed(state.iterations() * document.length());
    state.counters["MB"] = static_cast<double>(document.length()) / 1e6;
    state.counters["rss_growth_MB"] = peakMegabytes() - before;
}
BENCHMARK(BM_ValidateDocument)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ValidationRunSlices(benchmark::State& state) {
    MemoryDocument document(generateBai2(static_cast<std::size_t>(state.range(0)) * 1'000'000));
    const LoadedFileType table = bai2Types();
    const FieldValidator fields(table.recordTypes, {{L"BankDate", "\\d{6}"}, {L"Amount", "[+-]?\\d+(\\.\\d+)?"}});
    ValidationRun run;
    const double before = peakMegabytes();
    std::int64_t slices = 0;
    for (auto _ : state) {
        run.start(1, document.editor().lineCount(), table, ",", fields, bai2Blocks());
        slices = 1;
        while (run.step(document.editor())) ++slices;
    }
    if (run.state().status != ValidationRun::Status::Done || run.state().errorCount != 0)
        state.SkipWithError("the pass did not end cleanly");
    state.SetBytesProcessed(state.iterations() * document.length());
    state.counters["MB"] = static_cast<double>(document.length()) / 1e6;
    state.counters["slices"] = static_cast<double>(slices);
    state.counters["rss_growth_MB"] = peakMegabytes() - before;
}
BENCHMARK(BM_ValidationRunSlices)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
