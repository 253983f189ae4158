/*
 * Keeps the view records in a vector and finds them by a linear search on the path. Each reader
 * asks the host for the current path anew and falls back to an empty value when no record matches.
 * Setting the file type or theme appends a missing record, while the fold setters only touch an
 * existing one. The bulk passes rewrite records in place and return how many they changed.
 */
#include "document/DocumentViewStates.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "model/FileTypes.h"

const DocumentViewState* DocumentViewStates::find(const std::filesystem::path& path) const {
    for (const DocumentViewState& record : records_) {
        // The native strings are compared, so two spellings of one path, such as with / and with
        // \, are two documents.
        if (record.path.native() == path.native()) return &record;
    }
    return nullptr;
}

DocumentViewState* DocumentViewStates::find(const std::filesystem::path& path) {
    // Casting const away is allowed because this overload runs only on a non-const object, whose
    // records are not const either.
    return const_cast<DocumentViewState*>(std::as_const(*this).find(path));
}

const DocumentViewState* DocumentViewStates::current() const { return find(host_.currentDocumentPath()); }

// The reference points into records_, so it must not be held across a later append or erase.
DocumentViewState& DocumentViewStates::findOrAppend() {
    std::filesystem::path path = host_.currentDocumentPath();
    if (DocumentViewState* record = find(path)) return *record;
    DocumentViewState record;
    record.path = std::move(path);
    records_.push_back(std::move(record));
    return records_.back();
}

std::string DocumentViewStates::documentFileType() const {
    const DocumentViewState* record = current();
    return record ? record->fileType : std::string();
}

std::string DocumentViewStates::documentDelimiter() const {
    const DocumentViewState* record = current();
    return record ? record->delimiter : std::string();
}

std::wstring DocumentViewStates::documentTheme() const { return utf8ToWide(documentThemeUtf8()); }

std::string DocumentViewStates::documentThemeUtf8() const {
    const DocumentViewState* record = current();
    return record ? record->theme : std::string();
}

std::string DocumentViewStates::documentFoldStructSection() const {
    const DocumentViewState* record = current();
    return record ? record->foldStructSection : std::string();
}

bool DocumentViewStates::documentFoldApplied() const {
    const DocumentViewState* record = current();
    return record && record->foldApplied;
}

void DocumentViewStates::setDocumentFileType(std::string_view key) {
    if (!panelVisible) return;
    // Called before the record changes: a listener that reads the document's file type here still
    // gets the old one.
    if (onFileTypeSet) onFileTypeSet(key.empty());
    std::string delimiter = key.empty() ? std::string() : FileTypes::resolvedDelimiter(key);
    DocumentViewState& record = findOrAppend();
    record.fileType = key;
    record.delimiter = std::move(delimiter);
}

void DocumentViewStates::setDocumentTheme(std::wstring_view theme, std::string_view key) {
    std::string name = wideToUtf8(theme);
    if (name.empty() && !key.empty()) name = FileTypes::fileTheme(key);
    findOrAppend().theme = std::move(name);
}

int DocumentViewStates::renameTheme(std::string_view from, std::string_view to) {
    const auto same = [from](const std::string& theme) { return equalsIgnoreAsciiCase(theme, from); };
    int renamed = 0;
    // An empty name would match the records without a theme and give them all the new one.
    if (from.empty()) return 0;
    for (DocumentViewState& record : records_) {
        if (!same(record.theme)) continue;
        record.theme = to;
        ++renamed;
    }
    return renamed;
}

void DocumentViewStates::setDocumentFoldStructSection(std::string_view section) {
    if (DocumentViewState* record = find(host_.currentDocumentPath())) record->foldStructSection = section;
}

void DocumentViewStates::setDocumentFoldApplied(bool applied) {
    if (DocumentViewState* record = find(host_.currentDocumentPath())) record->foldApplied = applied;
}

// The parameter find hides the member functions of that name inside this body.
int DocumentViewStates::refreshFoldStructSections(
    const std::function<std::string(std::string_view fileType)>& find) {
    int changed = 0;
    for (DocumentViewState& record : records_) {
        std::string section = find(record.fileType);
        if (section == record.foldStructSection) continue;
        record.foldStructSection = std::move(section);
        ++changed;
    }
    return changed;
}

void DocumentViewStates::forgetDocument(BufferId buffer) {
    std::filesystem::path path = host_.bufferPath(buffer);
    for (auto record = records_.begin(); record != records_.end(); ++record) {
        if (record->path.native() == path.native()) {
            // Erasing invalidates the iterator, so the loop has to end here.
            records_.erase(record);
            return;
        }
    }
}

int DocumentViewStates::applyRenames(const FileTypeRenames& renames) {
    int changed = 0;
    for (DocumentViewState& record : records_) {
        const std::string name = renames.section(record.fileType);
        // Each record is looked up once, by its old name, so swapping the names A and B does not
        // turn A into B and back again.
        if (name.empty() || name == record.fileType) continue;
        record.fileType = name;
        ++changed;
    }
    return changed;
}
