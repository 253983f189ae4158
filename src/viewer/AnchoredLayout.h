// AnchoredLayout: where the controls of a resizable dialog go when its client area changes
// size. Each control is described once at the size the dialog was designed for, with the
// edges of the client area it is anchored to: anchored to the left and the right it keeps both
// distances and so takes the width gained; anchored to the right only it keeps its width and
// moves with the right edge; anchored to neither side it keeps its place (the same goes for the
// top and the bottom). A client area smaller than the designed one is taken as the designed one:
// the window keeps itself at least that big.
#pragma once

#include <utility>
#include <vector>

#include "viewer/PanelLayout.h"

class AnchoredLayout {
public:
    enum Anchor : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    AnchoredLayout(int designedWidth, int designedHeight) : width_(designedWidth), height_(designedHeight) {}

    void add(int id, const LayoutRect& designed, unsigned anchors);
    // Every control's place in a client area of width x height, in the order added.
    std::vector<std::pair<int, LayoutRect>> arrange(int width, int height) const;
    // What a client area of this width has beyond the designed one (0 when narrower).
    int widthGained(int width) const { return width > width_ ? width - width_ : 0; }

private:
    struct Control {
        int id;
        LayoutRect designed;
        unsigned anchors;
    };

    int width_;
    int height_;
    std::vector<Control> controls_;
};
