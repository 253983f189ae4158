// The generated batch file of the folding and extraction benchmarks: a file header, batches
// of a header, detail records and a trailer, and a file trailer, pipe-delimited, about 110
// bytes a line. The same seed always gives the same bytes, so tavrel and the comparison tool
// read the same file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

// 10,000 batches of 1 header + 98 details + 1 trailer, plus the two file records: 1,000,002
// lines.
inline constexpr int kBatches = 10000;
inline constexpr int kDetailsPerBatch = 98;

// The file type of the generated file as Viewer.ini holds it.
inline constexpr const char* kViewerIni =
    "[Base]\r\nFileTypes=FT001_BATCHES\r\n\r\n"
    "[FT001_BATCHES]\r\nFileLabel=Batches\r\nDelimiter=|\r\n"
    "RecordTypes=REC001,REC002,REC003,REC004,REC005\r\n"
    "REC001_Label=File Header\r\nREC001_Marker=^F\r\nREC001_FieldLabels=Type,Name,Created,Source,Version\r\n"
    "REC002_Label=Batch "
    "Header\r\nREC002_Marker=^B\r\nREC002_FieldLabels=Type,Batch,Date,Branch,Currency,Note\r\n"
    "REC003_Label=Detail\r\nREC003_Marker=^D\r\n"
    "REC003_FieldLabels=Type,Id,Customer,Account,Amount,Currency,Booked,Reference\r\n"
    "REC004_Label=Batch Trailer\r\nREC004_Marker=^T\r\nREC004_FieldLabels=Type,Batch,Count,Total\r\n"
    "REC005_Label=File Trailer\r\nREC005_Marker=^E\r\nREC005_FieldLabels=Type,Batches,Records\r\n";

// The fold structure: file block (priority 1) closed by the file trailer, batch blocks
// (priority 2) closed by their trailers.
inline constexpr const char* kFoldStructsIni =
    "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT001_BATCHES\r\nFileLabel=Batches\r\n"
    "FoldLevelAuto=Y\r\nHeaderRecords=REC001,REC002\r\nREC001_Priority=1\r\nREC001_Recursive=N\r\n"
    "REC001_EndRecords=REC005\r\nREC002_Priority=2\r\nREC002_Recursive=N\r\nREC002_EndRecords=REC004\r\n";

// A template taking the customer's id and amount of every detail, separated by a tab: the
// job of  mawk -F'|' '/^D/ {print $2 "\t" $5}'.
inline constexpr const char* kExtractsIni =
    "[Detail amounts]\r\nFileType=FT001_BATCHES\r\nFileLabel=Batches\r\nLineItemCount=2\r\nTrimSpaces=N\r\n"
    "00_Prefix=\r\n00_Record=2\r\n00_Field=1\r\n00_Suffix=\\t\r\n"
    "01_Prefix=\r\n01_Record=2\r\n01_Field=4\r\n01_Suffix=\r\n";

inline std::string generateBatchFile(int batches = kBatches, int detailsPerBatch = kDetailsPerBatch) {
    static const char* const names[] = {
        "Ada Lovelace", "Alan Turing",   "Grace Hopper", "Edsger Dijkstra", "Barbara Liskov",
        "Donald Knuth", "Frances Allen", "John Backus",  "Niklaus Wirth",   "Margaret Hamilton"};
    std::string text;
    text.reserve(static_cast<size_t>(batches) * (detailsPerBatch + 2) * 112 + 256);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    char line[256];
    text += "F|Daily settlement|2026-12-20T06:00:00|Central ledger export of all branches|v2.4\n";
    long long id = 0;
    for (int b = 1; b <= batches; ++b) {
        std::snprintf(line, sizeof line, "B|%06d|2026-12-20|Branch %03u|EUR|Regular settlement batch\n", b,
                      next() % 400);
        text += line;
        for (int d = 0; d < detailsPerBatch; ++d) {
            const std::uint32_t r = next();
            std::snprintf(
                line, sizeof line,
                "D|%010lld|%-18s|DE%02u%010u%08u|%9u.%02u|EUR|2026-12-%02u|Invoice %08u settled in full\n",
                ++id, names[r % 10], r % 97, next() % 1000000000u, r % 100000000u, next() % 100000u, r % 100,
                1 + r % 28, next() % 100000000u);
            text += line;
        }
        std::snprintf(line, sizeof line, "T|%06d|%d|%u.%02u\n", b, detailsPerBatch, next() % 10000000u,
                      next() % 100);
        text += line;
    }
    std::snprintf(line, sizeof line, "E|%d|%lld\n", batches, id);
    text += line;
    return text;
}

}  // namespace bench
