// LoadedFileType: the record-type table of the file type whose record types are loaded. The
// index into recordTypes is the record-type index used throughout the viewer (0-based; fold
// structures number the same record types from 1). List order is recognition priority.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/RecordTypeInfo.h"

class RecordClassifier;

struct LoadedFileType {
    LoadedFileType() = default;
    LoadedFileType(std::string fileType, std::vector<RecordTypeInfo> types)
        : key(std::move(fileType)), recordTypes(std::move(types)) {}

    std::string key;                          // file-type section name; empty when none is loaded
    std::vector<RecordTypeInfo> recordTypes;  // in the order of the file type's RecordTypes list
    char quote = 0;                           // the file type's quote character, 0 for none
    int quoteMaxLines = 100;                  // the most lines a quoted field spans
    std::string recordEnd;                    // text ending a record, cut off before fields; empty: none

    void clear() {
        key.clear();
        recordTypes.clear();
        quote = 0;
        recordEnd.clear();
        classifier_.reset();
        quoteMaxLines = 100;
    }

    // The classifier of all markers of recordTypes, built at its first use and again when
    // recordTypes was replaced, grown or shrunk since (or its first or last marker changed).
    // A marker changed in place elsewhere in the list needs markersChanged().
    const RecordClassifier& classifier() const;
    void markersChanged() const { classifier_.reset(); }

private:
    bool classifierIsCurrent() const;

    mutable std::shared_ptr<const RecordClassifier> classifier_;
    mutable const RecordTypeInfo* classifiedData_ = nullptr;
    mutable std::size_t classifiedSize_ = 0;
    mutable const void* classifiedFirst_ = nullptr;  // identity of the first and the last marker
    mutable const void* classifiedLast_ = nullptr;
};
