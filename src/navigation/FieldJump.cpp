/*
 * Holds the window-free parts of the field jump: the test that the remembered file and record
 * types still match, and the text of the list entries.
 */
#include "navigation/FieldJump.h"

#include <cwchar>

JumpRefusal checkJump(std::string_view currentFileType, int caretRecordType, std::string_view fileType,
                      int recordType) {
    // Tested first, so when both types have changed the answer is OtherFileType.
    if (currentFileType.empty() || currentFileType != fileType) return JumpRefusal::OtherFileType;
    if (caretRecordType != recordType) return JumpRefusal::OtherRecordType;
    return JumpRefusal::None;
}

std::vector<std::wstring> jumpFieldListEntries(const std::vector<std::wstring>& labels,
                                               bool showSequenceNumbers) {
    std::vector<std::wstring> entries;
    entries.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::wstring entry;
        if (showSequenceNumbers) {
            wchar_t number[16];
            // The width pads but does not cut: 3 gives "03. " and 100 gives "100. ".
            std::swprintf(number, 16, L"%02d. ", static_cast<int>(i + 1));
            entry = number;
        }
        entries.push_back(entry + labels[i]);
    }
    return entries;
}
