// LoadedThemes: the themes of the current document loaded into editor style numbers, counting
// up from 40 (each theme an end-of-line style followed by its rotating styles). At most 200
// numbers are taken (totalStyles never exceeds 200, so the highest is 239); the theme that
// meets the ceiling is cut, later themes are not loaded. The first slot is the document theme
// whenever it could be loaded. Owned by the viewer; rebuilt by every loadDocumentThemes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/ThemeSlot.h"

class Host;
struct StyleValue;
class Editor;

class LoadedThemes {
public:
    static constexpr int kFirstThemeStyle = 40;
    static constexpr int kMaxThemeStyles = 200;

    std::vector<ThemeSlot> slots;
    int totalStyles = 0;

    // Sets up the call-tip style (38) when the current view has an editor, then, for a
    // document with a file type and a theme: selects the configuration set of the file type,
    // loads the document theme, then each record type's theme not loaded yet (exact name
    // comparison). Returns the number of slots.
    int loadDocumentThemes(Host& host, std::string_view fileType, std::wstring_view documentTheme);
    // Loads one theme at number 40 + totalStyles and appends its slot; returns the numbers
    // taken (its style count + 1), 0 when nothing was loaded, -1 without an editor. The caller
    // adds the result to totalStyles.
    int loadThemeStyles(Host& host, std::wstring_view name);

    // The slot of a theme by exact name, or null.
    const ThemeSlot* find(std::wstring_view name) const;

    static void defineCallTipStyle(const Editor& editor);
};
