/*
 * Turns a list of rows into pixel rectangles for a panel of a given size. The add and group
 * methods only record rows; arrange then walks them from top to bottom with a Cursor that holds
 * the free span and the next y, and the place methods append rectangles to the Result and move the
 * cursor down. Lines that are too wide wrap or are rearranged. The corner items are placed last,
 * at the bottom edge or below the content. Rows must be added in visual order, with each group
 * closed before the next one begins.
 */
#include "viewer/PanelLayout.h"

#include <algorithm>

namespace {

// Items of a flow row grouped into units: an item and the items kept with it.
std::vector<std::vector<PanelLayout::Item>> unitsOf(const std::vector<PanelLayout::Item>& items) {
    std::vector<std::vector<PanelLayout::Item>> units;
    for (const PanelLayout::Item& item : items) {
        // The first item opens a unit even when it is marked to stay with a previous one, so
        // units.back() below has something to refer to.
        if (units.empty() || !item.keepWithPrevious) units.emplace_back();
        units.back().push_back(item);
    }
    return units;
}

int widthOf(const std::vector<PanelLayout::Item>& items, int gap) {
    int width = 0;
    for (const PanelLayout::Item& item : items) width += item.minWidth;
    // Gaps lie only between items: widths 20, 30 and 40 with gap 5 make 100. The empty case is
    // tested because size() - 1 is unsigned and would wrap.
    return width + gap * static_cast<int>(items.empty() ? 0 : items.size() - 1);
}

int tallest(const std::vector<PanelLayout::Item>& items) {
    int height = 0;
    for (const PanelLayout::Item& item : items) height = std::max(height, item.height);
    return height;
}

// Widths of one line's items for a line of room pixels: fixed items keep their width; the
// stretching ones share the rest equally, none below its smallest width. The last stretching
// item takes the pixels left over by rounding, so that the line ends at its right edge.
std::vector<int> shareWidths(const std::vector<PanelLayout::Item>& line, int room) {
    // Example: room 301, a fixed item of 50 and stretching ones of at least 40, 150 and 30. The
    // first share is 251 / 3 = 83, so the 150 settles; the next is 101 / 2 = 50, which suits the
    // others. The result is 50, 50, 150 and 51.
    std::vector<int> widths(line.size());
    std::vector<bool> settled(line.size(), false);
    int free = room;
    int sharing = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        widths[i] = line[i].minWidth;
        if (line[i].stretch) {
            ++sharing;
        } else {
            settled[i] = true;
            free -= line[i].minWidth;
        }
    }
    // Items whose smallest width exceeds the equal share keep it; the others share again.
    bool changed = true;
    // Settling an item wider than the share leaves less for the rest, so the share falls and
    // another item may now exceed it. Each repeated pass has settled at least one item, which ends
    // the loop.
    while (sharing > 0 && changed) {
        changed = false;
        const int share = free / sharing;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (settled[i] || line[i].minWidth <= share) continue;
            settled[i] = true;
            free -= line[i].minWidth;
            --sharing;
            changed = true;
        }
    }
    // Here every item has its smallest width and the line may be wider than room. Returning now
    // also avoids a division by zero and an index of -1 below.
    if (sharing == 0) return widths;
    const int share = free / sharing;
    int last = -1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (settled[i]) continue;
        widths[i] = share;
        last = static_cast<int>(i);
    }
    widths[static_cast<std::size_t>(last)] += free - share * sharing;
    return widths;
}

}  // namespace

// State carried from row to row. A group's frame can be placed only when its bottom is known, so
// its item and top wait here until the group ends. There is space for one group, so groups must
// not be nested.
struct PanelLayout::Cursor {
    int left = 0;
    int right = 0;
    int y = 0;
    int groupTop = 0;
    Item group{};
    bool inGroup = false;
};

// The pointer refers into placements, so it is good only as long as that vector is neither changed
// nor destroyed. An id that was not placed gives null.
const LayoutRect* PanelLayout::Result::find(int id) const {
    for (const Placement& placement : placements)
        if (placement.id == id) return &placement.rect;
    return nullptr;
}

// The label is stored as item 0 and the buttons after it; minimumWidth and placeHeader take the
// row apart by that position.
void PanelLayout::addHeaderRow(const Item& label, const std::vector<Item>& buttons) {
    Row row{RowKind::Header, {label}};
    row.items.insert(row.items.end(), buttons.begin(), buttons.end());
    rows_.push_back(std::move(row));
}

void PanelLayout::addFullRow(const Item& item) { rows_.push_back(Row{RowKind::Full, {item}}); }

void PanelLayout::addFlowRow(const std::vector<Item>& items) { rows_.push_back(Row{RowKind::Flow, items}); }

// Cells are stored in one flat list and the first row sets the column count. Later code finds a
// cell's column by index modulo that count, so rows before the last must have the same length as
// the first.
void PanelLayout::addGridRows(const std::vector<std::vector<Item>>& rows) {
    if (rows.empty()) return;
    Row grid{RowKind::Grid, {}};
    grid.columns = static_cast<int>(rows.front().size());
    for (const std::vector<Item>& row : rows) grid.items.insert(grid.items.end(), row.begin(), row.end());
    rows_.push_back(std::move(grid));
}

void PanelLayout::addSpace(int pixels) { rows_.push_back(Row{RowKind::Space, {}, pixels}); }

// The frame's own item is item 0 and the caption buttons follow, the order that arrangeRows and
// minimumWidth expect.
void PanelLayout::beginGroup(const Item& group, const std::vector<Item>& captionButtons) {
    Row row{RowKind::GroupBegin, {group}};
    row.items.insert(row.items.end(), captionButtons.begin(), captionButtons.end());
    rows_.push_back(std::move(row));
}

void PanelLayout::endGroup() { rows_.push_back(Row{RowKind::GroupEnd, {}}); }

// Finds the widest thing that cannot be broken up further. Flow and grid rows count by unit, not
// by line, because both can wrap down to one unit per line.
int PanelLayout::minimumWidth() const {
    int widest = 0;
    int inset = 0;
    for (const Row& row : rows_) {
        switch (row.kind) {
            case RowKind::GroupBegin:
                inset = spacing_.groupInset;
                widest = std::max(widest, widthOf({row.items.begin() + 1, row.items.end()}, spacing_.gapX) +
                                              2 * inset);
                break;
            case RowKind::GroupEnd:
                inset = 0;
                break;
            case RowKind::Header:
                // The label and the buttons may take a line each.
                widest = std::max(widest, row.items.front().minWidth + 2 * inset);
                widest = std::max(widest,
                                  widthOf({row.items.begin() + 1, row.items.end()}, spacing_.gapX) + 2 * inset);
                break;
            case RowKind::Full:
            case RowKind::Flow:
            case RowKind::Grid:
                for (const auto& unit : unitsOf(row.items))
                    widest = std::max(widest, widthOf(unit, spacing_.gapX) + 2 * inset);
                break;
            case RowKind::Space:
                break;
        }
    }
    widest += 2 * spacing_.margin;
    // The corner items stay on a single line, so their full width counts, with an inset of their
    // own in place of the margin.
    const int corner = widthOf(corner_, spacing_.cornerGap) + 2 * spacing_.cornerInset;
    return std::max(widest, corner);
}

// The first pass measures the height left over; a second one runs only if a growing row can use
// it. Each growing row receives the whole amount, so a layout should have just one.
PanelLayout::Result PanelLayout::arrange(int width, int height) const {
    Result result = arrangeRows(width, height, 0);
    if (result.freeHeight <= 0) return result;
    for (const Row& row : rows_)
        if (row.kind == RowKind::Full && row.items.front().grow) return arrangeRows(width, height, result.freeHeight);
    return result;
}

PanelLayout::Result PanelLayout::arrangeRows(int width, int height, int extra) const {
    Result result;
    Cursor cursor;
    cursor.left = spacing_.margin;
    // The span stays at least one pixel wide, even when the panel is narrower than its two
    // margins.
    cursor.right = std::max(cursor.left + 1, width - spacing_.margin);
    cursor.y = spacing_.margin;
    for (const Row& row : rows_) {
        switch (row.kind) {
            case RowKind::Header:
                placeHeader(row, cursor, result);
                break;
            case RowKind::Full: {
                const Item& item = row.items.front();
                int itemHeight = item.height;
                if (item.grow) {
                    itemHeight += extra;
                    // A maxHeight of 0 means no limit. With height 100, extra 80 and maxHeight 150
                    // the row becomes 150; a limit below the item's own height does not shrink it.
                    if (item.maxHeight > 0) itemHeight = std::max(item.height, std::min(itemHeight, item.maxHeight));
                }
                result.placements.push_back({item.id, {cursor.left, cursor.y, cursor.right, cursor.y + itemHeight}});
                cursor.y += itemHeight + spacing_.gapY;
                break;
            }
            case RowKind::Flow:
                placeFlow(row.items, cursor, result);
                break;
            case RowKind::Grid:
                placeGrid(row, cursor, result);
                break;
            case RowKind::Space:
                cursor.y += row.pixels;
                break;
            case RowKind::GroupBegin: {
                cursor.inGroup = true;
                cursor.group = row.items.front();
                cursor.groupTop = cursor.y;
                cursor.left += spacing_.groupInset;
                cursor.right = std::max(cursor.left + 1, cursor.right - spacing_.groupInset);
                const std::vector<Item> buttons(row.items.begin() + 1, row.items.end());
                // The caption band grows when a button is taller than the caption, and the buttons
                // are centred in it.
                const int band = std::max(spacing_.groupCaption, tallest(buttons));
                placeRightAligned(buttons, cursor.right, cursor.y + (band - tallest(buttons)) / 2, spacing_.gapX,
                                  result);
                cursor.y += band + spacing_.gapY;
                break;
            }
            case RowKind::GroupEnd: {
                // An end without an open group is ignored, so the cursor's edges are not moved
                // outwards by mistake.
                if (!cursor.inGroup) break;
                cursor.inGroup = false;
                cursor.left -= spacing_.groupInset;
                cursor.right += spacing_.groupInset;
                // The last row in the group has already added gapY to y. With y 200, gapY 6 and
                // groupBottom 8 the frame ends at 202, and the next row starts at 208.
                const int bottom = cursor.y - spacing_.gapY + spacing_.groupBottom;
                // The frame comes first: it is drawn behind the buttons it encloses.
                result.placements.insert(result.placements.begin(),
                                         {cursor.group.id, {cursor.left, cursor.groupTop, cursor.right, bottom}});
                cursor.y = bottom + spacing_.gapY;
                break;
            }
        }
    }
    const int contentBottom = cursor.y - spacing_.gapY;
    const int cornerHeight = tallest(corner_);
    if (corner_.empty()) {
        result.contentHeight = contentBottom + spacing_.margin;
        result.freeHeight = std::max(0, height - result.contentHeight);
        return result;
    }
    // With height 400, cornerInset 10 and cornerHeight 24 the corner line sits at 366. If the
    // content ends at 380 and gapY is 6, it moves to 386 instead, freeHeight is 0 and
    // contentHeight becomes 420, more than the panel has.
    const int top = std::max(height - spacing_.cornerInset - cornerHeight, contentBottom + spacing_.gapY);
    result.freeHeight = top - (contentBottom + spacing_.gapY);
    placeRightAligned(corner_, width - spacing_.cornerInset, top, spacing_.cornerGap, result);
    result.contentHeight = top + cornerHeight + spacing_.cornerInset;
    return result;
}

void PanelLayout::placeHeader(const Row& row, Cursor& cursor, Result& result) const {
    const Item& label = row.items.front();
    const std::vector<Item> buttons(row.items.begin() + 1, row.items.end());
    const int buttonsWidth = widthOf(buttons, spacing_.gapX);
    const int buttonsHeight = tallest(buttons);
    const int room = cursor.right - cursor.left;
    // Label and buttons share a line only if the label keeps its smallest width beside them;
    // otherwise the label takes a whole line and the buttons go right-aligned below it.
    if (label.minWidth + spacing_.gapX + buttonsWidth <= room) {
        const int lineHeight = std::max(label.height, buttonsHeight);
        const int buttonsLeft =
            placeRightAligned(buttons, cursor.right, cursor.y + (lineHeight - buttonsHeight) / 2, spacing_.gapX,
                              result);
        const int labelTop = cursor.y + (lineHeight - label.height) / 2;
        const int labelRight = buttons.empty() ? cursor.right : buttonsLeft - spacing_.gapX;
        result.placements.push_back({label.id, {cursor.left, labelTop, labelRight, labelTop + label.height}});
        cursor.y += lineHeight + spacing_.gapY;
        return;
    }
    result.placements.push_back({label.id, {cursor.left, cursor.y, cursor.right, cursor.y + label.height}});
    cursor.y += label.height + spacing_.gapY;
    if (buttons.empty()) return;
    placeRightAligned(buttons, cursor.right, cursor.y, spacing_.gapX, result);
    cursor.y += buttonsHeight + spacing_.gapY;
}

void PanelLayout::placeGrid(const Row& row, Cursor& cursor, Result& result, bool mayTurn) const {
    const auto columns = static_cast<std::size_t>(row.columns);
    if (columns == 0) return;
    // One line of column items, each as wide as its column's widest smallest width.
    std::vector<Item> columnItems(row.items.begin(), row.items.begin() + static_cast<long>(columns));
    for (std::size_t i = columns; i < row.items.size(); ++i) {
        Item& column = columnItems[i % columns];
        column.minWidth = std::max(column.minWidth, row.items[i].minWidth);
        // One cell that does not stretch fixes the width of its whole column.
        column.stretch = column.stretch && row.items[i].stretch;
    }
    const int room = cursor.right - cursor.left;
    const auto rowAt = [&](std::size_t first) {
        const auto begin = row.items.begin() + static_cast<long>(first);
        return std::vector<Item>(begin, begin + static_cast<long>(std::min(columns, row.items.size() - first)));
    };
    // Three arrangements are tried in order: the grid as given, the grid with rows and columns
    // swapped, and finally each row wrapped as a flow, which gives up column alignment.
    if (widthOf(columnItems, spacing_.gapX) > room) {
        const std::size_t lines = row.items.size() / columns;
        // Swapping needs a full grid, since the index arithmetic below reads every cell. The
        // nested call passes false for mayTurn, so a turned grid is not turned again.
        if (mayTurn && lines > 1 && row.items.size() % columns == 0) {
            Row turned{RowKind::Grid, {}};
            turned.columns = static_cast<int>(lines);
            // The cells a b c / d e f become a d / b e / c f: two columns in place of three.
            for (std::size_t column = 0; column < columns; ++column)
                for (std::size_t line = 0; line < lines; ++line) turned.items.push_back(row.items[line * columns + column]);
            std::vector<Item> turnedColumns(turned.items.begin(), turned.items.begin() + static_cast<long>(lines));
            for (std::size_t i = lines; i < turned.items.size(); ++i)
                turnedColumns[i % lines].minWidth = std::max(turnedColumns[i % lines].minWidth, turned.items[i].minWidth);
            if (widthOf(turnedColumns, spacing_.gapX) <= room) {
                placeGrid(turned, cursor, result, false);
                return;
            }
        }
        for (std::size_t first = 0; first < row.items.size(); first += columns) placeFlow(rowAt(first), cursor, result);
        return;
    }
    // The widths are worked out once and used for every line, which keeps the columns aligned. The
    // gaps come off first because shareWidths does not count them.
    const std::vector<int> widths =
        shareWidths(columnItems, room - spacing_.gapX * static_cast<int>(columns - 1));
    for (std::size_t first = 0; first < row.items.size(); first += columns)
        placeLine(rowAt(first), cursor, result, &widths);
}

void PanelLayout::placeFlow(const std::vector<Item>& items, Cursor& cursor, Result& result) const {
    const int room = cursor.right - cursor.left;
    std::vector<Item> line;
    for (const std::vector<Item>& unit : unitsOf(items)) {
        std::vector<Item> wider = line;
        wider.insert(wider.end(), unit.begin(), unit.end());
        // A unit wider than the room still gets a line of its own. The test for an empty line
        // keeps an empty one from being placed before it.
        if (!line.empty() && widthOf(wider, spacing_.gapX) > room) {
            placeLine(line, cursor, result);
            line = unit;
        } else {
            line = std::move(wider);
        }
    }
    if (!line.empty()) placeLine(line, cursor, result);
}

// The line must not be empty, and given widths, when passed, need an entry for each of its items;
// a short last grid row uses just the first ones.
void PanelLayout::placeLine(const std::vector<Item>& line, Cursor& cursor, Result& result,
                            const std::vector<int>* given) const {
    const int room = cursor.right - cursor.left - spacing_.gapX * static_cast<int>(line.size() - 1);
    const std::vector<int> widths = given ? *given : shareWidths(line, room);
    const int lineHeight = tallest(line);
    int x = cursor.left;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Items of different heights are centred on the line: one of 16 in a line of 24 starts 4
        // lower.
        const int top = cursor.y + (lineHeight - line[i].height) / 2;
        result.placements.push_back({line[i].id, {x, top, x + widths[i], top + line[i].height}});
        x += widths[i] + spacing_.gapX;
    }
    cursor.y += lineHeight + spacing_.gapY;
}

// Works from the last button leftwards, so the buttons read in list order. With right 300, gap 4
// and widths 20 and 30 they span 246 to 266 and 270 to 300, and 246 is returned, the left edge of
// the first. An empty list returns right + gap, so placeHeader checks for that case itself.
int PanelLayout::placeRightAligned(const std::vector<Item>& buttons, int right, int top, int gap,
                                   Result& result) const {
    int x = right;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        result.placements.push_back({it->id, {x - it->minWidth, top, x, top + it->height}});
        x -= it->minWidth + gap;
    }
    return x + gap;
}
