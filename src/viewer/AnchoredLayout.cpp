// AnchoredLayout: controls kept at their distances from the edges they are anchored to.
#include "viewer/AnchoredLayout.h"

namespace {

// One axis: the start and end of a control, given what the client area gained on it.
std::pair<int, int> follow(int start, int end, int gained, bool nearEdge, bool farEdge) {
    if (farEdge && nearEdge) return {start, end + gained};
    if (farEdge) return {start + gained, end + gained};
    return {start, end};
}

}  // namespace

void AnchoredLayout::add(int id, const LayoutRect& designed, unsigned anchors) {
    controls_.push_back({id, designed, anchors});
}

std::vector<std::pair<int, LayoutRect>> AnchoredLayout::arrange(int width, int height) const {
    const int wider = widthGained(width);
    const int taller = height > height_ ? height - height_ : 0;
    std::vector<std::pair<int, LayoutRect>> placed;
    placed.reserve(controls_.size());
    for (const Control& control : controls_) {
        const LayoutRect& r = control.designed;
        const auto [left, right] = follow(r.left, r.right, wider, control.anchors & Left, control.anchors & Right);
        const auto [top, bottom] = follow(r.top, r.bottom, taller, control.anchors & Top, control.anchors & Bottom);
        placed.push_back({control.id, {left, top, right, bottom}});
    }
    return placed;
}
