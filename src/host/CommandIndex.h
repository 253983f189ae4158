// The indexes of the plug-in's twenty-one menu entries in the command table (menu order). A
// command added later goes to the end, so that the indexes, which the host's shortcut mapping
// stores, stay as they were.
// Shared by the command table, the entry file and the viewer, which keeps the check mark of
// entry 0 and the enabled states of the field commands.
#pragma once

namespace command {
inline constexpr int ShowPanel = 0;
inline constexpr int ConfigureFileTypes = 1;
inline constexpr int ConfigureThemes = 2;
inline constexpr int JumpToField = 4;
inline constexpr int HopLeft = 5;
inline constexpr int HopRight = 6;
inline constexpr int FieldCopy = 7;
inline constexpr int FieldPaste = 8;
inline constexpr int DataExtraction = 9;
// Placeholder that the "Sample Data Files" submenu replaces.
inline constexpr int SampleFiles = 11;
inline constexpr int About = 13;
inline constexpr int NewFileTypeFromDocument = 14;
inline constexpr int DefineFoldStructures = 15;
inline constexpr int DefineFieldTypes = 16;
// 17 is a separator.
inline constexpr int ValidateDocument = 18;
inline constexpr int NextError = 19;
inline constexpr int PreviousError = 20;
inline constexpr int count = 21;
}  // namespace command
