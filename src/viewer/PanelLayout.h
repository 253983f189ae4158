// PanelLayout: where the viewer panel's controls go for a given client size. Pure geometry in
// pixels, free of the window system: the panel window measures its controls (heights from the
// template, smallest widths from their texts and fonts, spacing from dialog units, so every
// figure already follows the screen's DPI), describes its rows here once and places the
// controls where arrange() says after every size change.
//
// Rules of arrange(width, height):
// - Rows run from the top; every row spans the width between the two margins (less the
//   group's inset inside a group), so lists, boxes and groups stretch with the panel.
// - A header row puts its label on the left and its buttons on the right; when the label does
//   not fit beside them the buttons go to a line of their own below it.
// - A flow row places its items left to right and wraps to a new line where the next unit (an
//   item and the items kept with it) does not fit; the stretching items of a line share what
//   is left of its width equally, as far as their smallest widths allow.
// - A group box encloses its rows; its caption buttons sit in its caption band on the right.
// - A growing item of a full row takes the height that the rows and the corner buttons leave
//   free (up to its greatest height), so a tall panel shows more of it.
// - The corner buttons sit in the bottom-right corner when the rows leave room for them, else
//   below the last row. contentHeight tells how tall the whole is: a panel lower than that
//   scrolls. Nothing overlaps except a group box and what it encloses, and nothing is placed
//   left of 0 or right of width as long as width holds the widest unit and the margins.
#pragma once

#include <vector>

struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool intersects(const LayoutRect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool contains(const LayoutRect& other) const {
        return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
    }
    bool operator==(const LayoutRect&) const = default;
};

class PanelLayout {
public:
    struct Item {
        int id = 0;
        int minWidth = 0;  // the item never gets less; a fixed item gets exactly this
        int height = 0;
        bool stretch = true;  // in flow rows: takes a share of the free width
        bool keepWithPrevious = false;  // in flow rows: never starts a line of its own
        bool grow = false;  // in full rows: takes the height the rows leave free ...
        int maxHeight = 0;  // ... up to this height (0: no limit)
    };
    struct Spacing {
        int margin = 6;        // left, right and top of the panel
        int gapX = 3;          // between items of a line
        int gapY = 4;          // between rows and lines
        int groupInset = 6;    // a group's rows, from its frame
        int groupCaption = 14; // height of a group's caption band
        int groupBottom = 6;   // below a group's last row, inside its frame
        int cornerInset = 3;   // the corner buttons, from the right and bottom edges
        int cornerGap = 1;     // between the corner buttons
    };
    struct Placement {
        int id = 0;
        LayoutRect rect;
    };
    struct Result {
        std::vector<Placement> placements;
        int contentHeight = 0;
        int freeHeight = 0;  // left free between the last row and the corner buttons
        // The placement of id; null when it has none.
        const LayoutRect* find(int id) const;
    };

    explicit PanelLayout(Spacing spacing) : spacing_(spacing) {}

    void addHeaderRow(const Item& label, const std::vector<Item>& buttons);
    void addFullRow(const Item& item);
    void addFlowRow(const std::vector<Item>& items);
    // Rows of the same number of items whose columns line up while every row fits in one line
    // (column by column, the widest smallest width counts); where they do not, the grid is
    // turned (the first items of all rows make the first line, and so on) if that fits, else
    // each row flows on its own.
    void addGridRows(const std::vector<std::vector<Item>>& rows);
    void addSpace(int pixels);
    void beginGroup(const Item& group, const std::vector<Item>& captionButtons);
    void endGroup();
    // Right to left order is the order given: the last button is the rightmost.
    void setCornerButtons(const std::vector<Item>& buttons) { corner_ = buttons; }

    Result arrange(int width, int height) const;
    // The narrowest width at which no unit is cut: the widest unit, insets and margins.
    int minimumWidth() const;

    const Spacing& spacing() const { return spacing_; }

private:
    enum class RowKind { Header, Full, Flow, Grid, Space, GroupBegin, GroupEnd };
    struct Row {
        RowKind kind;
        std::vector<Item> items;  // Header: label first; GroupBegin: the group first; Grid: row by row
        int columns = 0;          // Grid
        int pixels = 0;
    };
    struct Cursor;

    Result arrangeRows(int width, int height, int extra) const;
    void placeHeader(const Row& row, Cursor& cursor, Result& result) const;
    void placeGrid(const Row& row, Cursor& cursor, Result& result, bool mayTurn = true) const;
    void placeFlow(const std::vector<Item>& items, Cursor& cursor, Result& result) const;
    void placeLine(const std::vector<Item>& line, Cursor& cursor, Result& result,
                   const std::vector<int>* widths = nullptr) const;
    int placeRightAligned(const std::vector<Item>& buttons, int right, int top, int gap, Result& result) const;

    Spacing spacing_;
    std::vector<Row> rows_;
    std::vector<Item> corner_;
};
