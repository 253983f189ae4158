// Field types: named styles in section "Styles" of FieldTypes.ini that fields opt into by a
// label of the form Label:FieldType.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Host;
class Editor;

// The text after the first colon, trimmed of spaces (only spaces; further colons belong to the
// name); nothing for an empty label or a label without a colon.
std::optional<std::wstring> fieldTypeOfLabel(std::wstring_view label);
// "%06X %06X 00" of the host's default background and foreground colours.
std::string defaultStyleText(Host& host);
// The field types: the keys of section "Styles" of the primary FieldTypes.ini, in order.
std::vector<std::wstring> fieldTypeNames();
