// FoldStruct, FoldBlock, EndRecord: one fold structure of FoldStructs.ini as the editor and
// the text writer see it; AppliedFoldBlock: the reduced form the fold-level pass works from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A record type that ends a block explicitly. key is a record type key ("REC004").
struct EndRecord {
    std::string key;
    std::wstring label;
    bool operator==(const EndRecord&) const = default;
};

// A header record type: its lines open a block.
struct FoldBlock {
    std::string headerKey;  // a record type key, taken literally from HeaderRecords
    std::wstring headerLabel;
    std::int32_t priority = 0;
    bool recursive = false;
    std::vector<EndRecord> endRecords;
    std::wstring checks;  // the _Checks value (control totals of the end record), written when not empty
    bool operator==(const FoldBlock&) const = default;
};

struct FoldStruct {
    std::string fileType;  // a file-type section name of Viewer.ini
    std::wstring fileLabel;
    bool autoApply = false;  // FoldLevelAuto is exactly "Y"
    std::vector<FoldBlock> blocks;
    bool operator==(const FoldStruct&) const = default;
};

// One header of a structure as the fold-level pass applies it. recordTypeNumber is 1-based
// (the digits of the header key); 0 names no record type and never matches a line.
// endRecordsText is the raw _EndRecords value, searched as text and never split.
struct AppliedFoldBlock {
    int recordTypeNumber = 0;
    std::int32_t priority = 0;
    bool recursive = false;
    std::wstring endRecordsText;
    std::string checksText;  // the raw _Checks value (UTF-8), parsed by parseControlChecks
};
