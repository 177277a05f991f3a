/*
 * Draws a scrolling grid of rows and moves its selection by press or key. In each pass `ListView`
 * takes the range of visible rows from the scroll position, has `draw` paint just those cells, and
 * then applies the keys. Selection and scroll position live in the caller's `ListViewState`, so
 * they last between passes. Its `rowHeight` must be above zero, since the range is found by
 * dividing by it.
 */
#include "debugconsole/legacy/list_view_gui.hpp"

#include <algorithm>
#include <cmath>

namespace vialto::console {
namespace {

constexpr float kSpaceBelowRows = 3;

float TopOf(const ListViewState& state, int row) {
    return static_cast<float>(row) * static_cast<float>(state.rowHeight);
}

std::vector<ListViewElement> VisibleElements(const ListViewState& state, const ListViewShared& view,
                                             std::span<const float> widths) {
    std::vector<ListViewElement> elements;
    // The range can reach past the rows, as when the view is taller than the list, so it is cut to
    // them; an empty list gives no cells.
    for (int row = std::max(view.FirstRow(), 0); row <= std::min(view.LastRow(), state.totalRows - 1); ++row) {
        float x = 0;
        for (int column = 0; const float width : widths) {
            elements.push_back({row, column++, Rect::FromSize({x, TopOf(state, row)}, {width, state.rowHeight})});
            x += width;
        }
    }
    return elements;
}

/// A cell has its left and top edges; the others are its neighbours'.
bool IsInside(const Rect& cell, Vec2 point) {
    // A press on the edge between two rows must select only the lower one.
    return cell.Contains(point) && point.x < cell.max.x && point.y < cell.max.y;
}

}  // namespace

// The range includes rows shown in part: with rows of 20, a scroll of 30 and a height of 100, the
// first is 1 (30 / 20) and the last 6 (ceil(130 / 20) - 1).
ListViewShared::ListViewShared(ListViewState& state, float visibleHeight)
    : _state(state),
      _visibleHeight(std::max(visibleHeight, 1.0f)),
      _first(static_cast<int>(state.scrollPos.y / TopOf(state, 1))),
      _last(static_cast<int>(std::ceil((state.scrollPos.y + _visibleHeight) / TopOf(state, 1))) - 1) {}

void ListViewShared::ScrollToRow(int row) const {
    // The first and last rows may be cut off, so they are scrolled to as well: with rows of 20 and
    // a height of 100, a last row 6 gives 7 * 20 - 100 = 40.
    if (row > _first && row < _last) return;
    const float top = row <= _first ? TopOf(_state, row) : TopOf(_state, row + 1) - _visibleHeight;
    _state.scrollPos.y = std::max(std::min(top, TopOf(_state, _state.totalRows) - _visibleHeight), 0.0f);
}

bool ListViewShared::SendKey(Key key, int columns) const {
    if (_state.totalRows <= 0) return false;
    const int page = _last - _first;
    const std::pair<Key, glm::ivec2> moves[] = {
        {Key::Up, {0, -1}},
        {Key::Down, {0, 1}},
        {Key::Left, {-1, 0}},
        {Key::Right, {1, 0}},
        {Key::PageUp, {0, -page}},
        {Key::PageDown, {0, page}},
        {Key::Home, {0, -_state.row}},
        {Key::End, {0, _state.totalRows}},
    };
    const auto* move = std::ranges::find(moves, key, &std::pair<Key, glm::ivec2>::first);
    if (move == std::end(moves)) return false;

    _state.column = std::clamp(_state.column + move->second.x, 0, columns - 1);
    // End adds the whole count and is cut here: row 3 of 10 becomes 13, then 9.
    _state.row = std::clamp(_state.row + move->second.y, 0, _state.totalRows - 1);
    ScrollToRow(_state.row);
    return true;
}

bool ListViewGUI::ListView(std::string_view name, ListViewState& state, float height, const DrawElement& draw,
                           std::span<const float> colWidths) {
    bool selected = false;
    const float contentHeight = TopOf(state, state.totalRows) + kSpaceBelowRows;
    const gui::ScrollLook look{.height = height, .boxed = true, .contentHeight = contentHeight};
    gui::ScrollArea(name, state.scrollPos, look, [&](Vec2 size) {
        const std::span<const float> widths = colWidths.empty() ? std::span<const float>(&size.x, 1) : colWidths;
        const gui::Surface surface(name, {size.x, contentHeight});
        const ListViewShared view(state, size.y);

        // The cells are worked out before the loop, so a press that scrolls does not change which
        // are drawn in this pass.
        for (const ListViewElement& element : VisibleElements(state, view, widths)) {
            if (surface.PressedAt() && IsInside(element.Position, *surface.PressedAt())) {
                state.row = element.Row;
                state.column = element.Column;
                view.ScrollToRow(state.row);
                selected = true;
            }
            draw(surface, element);
        }
        if (state.dropHereRect) surface.Fill(*state.dropHereRect, Color::White());
        if (!surface.HasKeyboard()) return;
        // `widths` has at least one entry here, which the clamp of the column needs.
        for (const Key key : Input::Keys()) selected |= view.SendKey(key, static_cast<int>(widths.size()));
    });
    return selected;
}

}  // namespace vialto::console
