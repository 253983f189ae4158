// DocumentViewStates: the per-document records of the viewer and its two gate flags. One
// process-wide object, owned by the viewer; user-interface thread only.
//
// The current document is the one whose full path the host reports at the call; its record is
// the first whose path equals it exactly (case-sensitive). Records live until forgetDocument
// or unload; nothing is written to disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentViewState.h"
#include "host/Host.h"
#include "model/FileTypeRenames.h"

class DocumentViewStates {
public:
    explicit DocumentViewStates(Host& host) : host_(host) {}

    // The viewer panel's window is shown (only the panel's show/hide changes it).
    bool panelVisible = false;
    // While set and panelVisible is false, record types are not loaded and nothing is styled.
    bool vizSuspended = false;

    // Told by setDocumentFileType whether the new key is empty (the panel enables or disables
    // its theme list). Installed by the panel; may be empty.
    std::function<void(bool fileTypeEmpty)> onFileTypeSet;

    // Readers of the current document's record; empty text or false without a record.
    std::string documentFileType() const;
    std::string documentDelimiter() const;
    std::wstring documentTheme() const;
    std::string documentThemeUtf8() const;
    std::string documentFoldStructSection() const;
    bool documentFoldApplied() const;

    // Only while panelVisible: notifies, then sets fileType and its resolved delimiter (read
    // from the active Viewer.ini; empty for an empty key), appending a record when missing.
    void setDocumentFileType(std::string_view key);
    // An empty theme with a non-empty key becomes the key's FileTheme; appends when missing.
    void setDocumentTheme(std::wstring_view theme, std::string_view key);
    // Existing records only.
    void setDocumentFoldStructSection(std::string_view section);
    void setDocumentFoldApplied(bool applied);
    // After a save of Viewer.ini: every record's file type moves to its new section name. A
    // record whose file type was deleted keeps its name. Returns the number of records changed.
    int applyRenames(const FileTypeRenames& renames);
    // Removes the first record with the buffer's path (NPPN_FILEBEFORECLOSE).
    void forgetDocument(BufferId buffer);
    // Every record whose theme is from (without regard to ASCII case, as Themes.ini's section
    // names are found) takes to: the theme was renamed. Returns how many did.
    int renameTheme(std::string_view from, std::string_view to);

    // After FoldStructs.ini was saved (its sections renumbered): every record's fold-structure
    // section found again for its file type by find, empty where there is none now. Returns
    // the number of records changed.
    int refreshFoldStructSections(const std::function<std::string(std::string_view fileType)>& find);

    const std::vector<DocumentViewState>& records() const { return records_; }
    // The current document's record, or null.
    const DocumentViewState* current() const;

private:
    DocumentViewState* find(const std::filesystem::path& path);
    const DocumentViewState* find(const std::filesystem::path& path) const;
    DocumentViewState& findOrAppend();

    Host& host_;
    std::vector<DocumentViewState> records_;
};
