// Jump to Field: move the caret to the first byte of a field of the caret line chosen by its
// label in the Jump to Field dialog, refusing when the document or record type changed since
// the dialog was opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::wstring_view kJumpToFieldCaption = L"Jump to Field";
inline constexpr std::wstring_view kJumpOtherFileType =
    L"The currently active document is of a different File Type.\r\n\r\nUnable to jump to the specified "
    L"field.";
inline constexpr std::wstring_view kJumpOtherRecordType =
    L"Caret has moved to a different Record Type.\r\n\r\nUnable to jump to the specified field.";

enum class JumpRefusal { None, OtherFileType, OtherRecordType };

// The checks of a jump: the current document's file type must be the remembered one (byte
// comparison, and not empty), then the caret line's record type the remembered one.
JumpRefusal checkJump(std::string_view currentFileType, int caretRecordType, std::string_view fileType,
                      int recordType);

// The dialog's list entries: each label, prefixed by "%02d. " of its 1-based number when
// sequence numbers are shown.
std::vector<std::wstring> jumpFieldListEntries(const std::vector<std::wstring>& labels,
                                               bool showSequenceNumbers);
