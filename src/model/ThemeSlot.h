// ThemeSlot: one theme loaded into editor styles. Rotating style i has number firstStyle + i;
// the theme's end-of-line style has number firstStyle - 1.
#pragma once

#include <string>

struct ThemeSlot {
    std::wstring name;
    int styleCount = 0;  // >= 1
    int firstStyle = 0;

    bool operator==(const ThemeSlot&) const = default;
};
