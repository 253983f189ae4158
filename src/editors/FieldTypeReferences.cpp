/*
 * Finds and rewrites the field type names inside the comma-joined field labels of the primary
 * Viewer.ini. Both find and rename go through eachFieldLabels, which walks file types and then
 * their record types and hands over the section and key of each labels value, so a match can be
 * reported or written back to its exact place. Whether a label names a field type is decided in
 * one spot, names, so what find lists is what rename changes.
 */
#include "editors/FieldTypeReferences.h"

#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "model/FieldTypes.h"

namespace {

std::wstring trimmedName(const std::wstring& name) {
    const std::size_t first = name.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return {};
    return name.substr(first, name.find_last_not_of(L" \t") - first + 1);
}

// A label without a field type, or with an empty one, matches nothing. Both sides are trimmed of
// blanks and tabs before the comparison, so "Amount: money" names Money.
bool names(const std::wstring& label, const std::wstring& fieldType) {
    const auto named = fieldTypeOfLabel(label);
    return named && !named->empty() && equalsIgnoreAsciiCase(trimmedName(*named), trimmedName(fieldType));
}

// Each field-labels value of the file, with its file type's and record type's labels.
template <class Visit>
void eachFieldLabels(const IniDocument& viewer, Visit visit) {
    for (const std::string& fileType : splitText(std::string(viewer.value("Base", "FileTypes").value_or("")),
                                                 std::string_view(","))) {
        const std::wstring fileLabel = utf8ToWide(viewer.value(fileType, "FileLabel").value_or(fileType));
        for (const std::string& recordType : splitText(std::string(viewer.value(fileType, "RecordTypes").value_or("")),
                                                       std::string_view(","))) {
            const std::string key = recordType + "_FieldLabels";
            const auto value = viewer.value(fileType, key);
            if (!value) continue;
            const std::wstring recordLabel = utf8ToWide(viewer.value(fileType, recordType + "_Label").value_or(recordType));
            visit(fileType, key, fileLabel + L" / " + recordLabel, utf8ToWide(*value));
        }
    }
}

}  // namespace

std::vector<FieldTypeReferences::Use> FieldTypeReferences::find(ConfigFiles& files, const std::wstring& fieldType) {
    std::string text;
    files.read(files.primaryPath(ConfigFile::Viewer), text);
    std::vector<Use> uses;
    eachFieldLabels(IniDocument::parse(text), [&](const std::string& section, const std::string& key,
                                                  const std::wstring& where, const std::wstring& labels) {
        for (const std::wstring& label : splitText(std::wstring_view(labels), std::wstring_view(L",")))
            if (names(label, fieldType)) uses.push_back({section, key, where + L": " + label});
    });
    return uses;
}

bool FieldTypeReferences::rename(ConfigFiles& files, const std::wstring& from, const std::wstring& to) {
    std::string text;
    if (!files.read(files.primaryPath(ConfigFile::Viewer), text)) return false;
    IniDocument viewer = IniDocument::parse(text);
    std::vector<std::pair<std::pair<std::string, std::string>, std::wstring>> changes;
    // Changes are gathered during the walk and set afterwards, so the document is not modified
    // while it is being read.
    eachFieldLabels(viewer, [&](const std::string& section, const std::string& key, const std::wstring&,
                                const std::wstring& labels) {
        std::wstring changed = renamed(labels, from, to);
        if (changed != labels) changes.push_back({{section, key}, std::move(changed)});
    });
    // When no label names the old field type this succeeds without a backup or a write.
    if (changes.empty()) return true;
    for (const auto& [where, value] : changes) viewer.setValue(where.first, where.second, wideToUtf8(value));
    // An empty backup path means the backup failed; the write is then skipped.
    return !files.backup(ConfigFile::Viewer).empty() && files.write(ConfigFile::Viewer, viewer.text());
}

std::wstring FieldTypeReferences::renamed(const std::wstring& labels, const std::wstring& from,
                                          const std::wstring& to) {
    if (labels.empty()) return labels;
    std::wstring changed;
    bool any = false;
    for (const std::wstring& label : splitText(std::wstring_view(labels), std::wstring_view(L","))) {
        std::wstring item = label;
        if (names(label, from)) {
            // Keeps the text through the first colon: for "Amount:Money" the colon is at 6, so
            // "Amount:" stays and the new name follows.
            item = label.substr(0, label.find(L':') + 1) + to;
            any = true;
        }
        changed += (changed.empty() ? L"" : L",") + item;
    }
    // Without a match the given text is returned as it came, so rename's comparison sees no
    // change.
    return any ? changed : labels;
}

std::wstring FieldTypeReferences::listed(const std::vector<Use>& uses) {
    std::wstring text;
    for (const Use& use : uses) text += L"\r\n  " + use.what;
    return text;
}
