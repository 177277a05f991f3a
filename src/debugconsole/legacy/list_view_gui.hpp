#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "base/geometry.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"

namespace vialto::console {

/// What an immediate-mode list remembers between passes. Its owner keeps it, and may change it.
struct ListViewState {
    int totalRows = 0;
    int rowHeight = 16;
    /// The selected cell; row -1 is none.
    int row = -1;
    int column = 0;
    Vec2 scrollPos{0, 0};
    /// A marker for where something would be dropped.
    std::optional<Rect> dropHereRect = {};
};

/// A cell in view.
struct ListViewElement {
    int Row = 0;
    int Column = 0;
    /// On the list's surface.
    Rect Position;
};

/// The rows that a view of some height shows of a list, and the rules that move the selection and the view.
class ListViewShared {
public:
    ListViewShared(ListViewState& state, float visibleHeight);

    /// Also those that show only in part. The last may lie beyond the list's end.
    int FirstRow() const { return _first; }
    int LastRow() const { return _last; }

    /// Scrolls no further than it takes to show all of `row`.
    void ScrollToRow(int row) const;
    /// Moves the selection and scrolls to it. False for a key that means nothing to a list.
    bool SendKey(Key key, int columns) const;

private:
    ListViewState& _state;
    float _visibleHeight;
    int _first;
    int _last;
};

/// A list that costs only as much as the rows in view, however many it has.
class ListViewGUI {
public:
    using DrawElement = std::function<void(const gui::Surface& surface, const ListViewElement& element)>;

    /// Scrolls and selects by pointer and keyboard, and calls `draw` for each cell in view. Without `colWidths` there
    /// is one column. True if the player selected a cell in this pass.
    static bool ListView(std::string_view name, ListViewState& state, float height, const DrawElement& draw,
                         std::span<const float> colWidths = {});
};

}  // namespace vialto::console
