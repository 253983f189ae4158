// ReadableForeground: a theme's foreground drawn on a background it was not made for (the
// editor's default background, with "Default Background" ticked) stays readable. A colour
// whose contrast with the background is below kMinimumContrast (the WCAG ratio of relative
// luminances) is mixed with white on a dark background, with black on a light one, just far
// enough to reach it; mixing with white or black keeps the hue. The stored theme is never
// changed: only the colour handed to the editor.
//
// Colours are 0x00BBGGRR.
#pragma once

class ReadableForeground {
public:
    static constexpr double kMinimumContrast = 4.5;

    // The contrast ratio of two colours, from 1 (equal luminance) to 21 (black on white).
    static double contrast(int first, int second);
    // fore itself when it reads on back, else the nearest mix that does. Black or white reach
    // the ratio on every background (the better of the two gives at least 4.58).
    static int on(int fore, int back);
};
