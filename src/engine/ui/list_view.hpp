#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/layout.hpp"

namespace vialto {

class ScrollView;

/// A scrolling list of rows of one height. Only the rows in view exist, so its length costs nothing.
class ListView final : public LayoutGroup {
public:
    /// Makes a row show the item at `index`.
    using Bind = std::function<void(size_t index)>;
    /// Fills an empty row, which is as wide as the list. A row is used for one item after another.
    using MakeRow = std::function<Bind(SceneObject& row)>;

    ListView(float rowHeight, MakeRow makeRow) : _rowHeight(rowHeight), _makeRow(std::move(makeRow)) {}

    /// Says that there are `count` items now, any of which may have changed.
    void Refresh(size_t count);
    /// Brings the item to the top, or as near as the list's end allows.
    void ScrollTo(size_t index);

    void Arrange() override;

protected:
    void OnCreate() override;

private:
    struct Row {
        Handle<UiRect> box;
        Bind bind;
        std::optional<size_t> index = {};
    };

    void AddRow();
    void Show(Row& row, size_t index);

    float _rowHeight;
    MakeRow _makeRow;
    size_t _count = 0;
    Handle<ScrollView> _scroll;
    std::vector<Row> _rows;
};

}  // namespace vialto
