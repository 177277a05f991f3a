/*
 * Shows a long list with just enough recycled rows to fill the view. Refresh gives the scrolled
 * content the length of all items and forgets what the rows show. Arrange then finds the items in
 * view from the scroll offset and binds the rows whose item differs.
 */
#include "engine/ui/list_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui.hpp"

namespace vialto {

void ListView::OnCreate() {
    _scroll = AddUi<ScrollView>(Object(), "Scroll").Fill();
    Refresh(0);
}

void ListView::Refresh(size_t count) {
    const bool shrinks = count < std::exchange(_count, count);
    _scroll->Content().SetSize({_scroll->Content().Size().x, static_cast<float>(count) * _rowHeight});
    if (shrinks) _scroll->ScrollTo(_scroll->Offset());
    for (Row& row : _rows) row.index.reset();
    Arrange();
}

void ListView::ScrollTo(size_t index) {
    _scroll->ScrollTo(static_cast<float>(index) * _rowHeight);
}

void ListView::Arrange() {
    // One more than fits, since scrolling cuts rows at both ends: a view of 250 with rows of 100
    // gets 3 + 1, and at offset 90 items 0 to 3 show.
    const auto inView = static_cast<size_t>(std::ceil(Box().Size().y / _rowHeight)) + 1;
    while (_rows.size() < std::min(inView, _count)) AddRow();

    // An item keeps its row while it is in view, so scrolling binds only those that come in.
    const auto first = static_cast<size_t>(std::max(_scroll->Offset(), 0.0f) / _rowHeight);
    for (size_t index = first; index < first + _rows.size(); ++index) {
        // With 4 rows and `first` at 5, items 5 to 8 use rows 1, 2, 3 and 0; at 6, only row 1 is
        // bound again, to item 9.
        Row& row = _rows[index % _rows.size()];
        row.box->Object().SetActive(index < _count);
        if (index < _count && row.index != index) Show(row, index);
    }
}

void ListView::AddRow() {
    const Ui<UiRect> box = _scroll->Content().Object().AddChild("Row").Add<UiRect>();
    box.Strip(Anchor::kTop, _rowHeight);
    _rows.push_back({*box, _makeRow(box)});
}

void ListView::Show(Row& row, size_t index) {
    row.index = index;
    row.box->SetAnchoredPosition({0, -static_cast<float>(index) * _rowHeight});
    row.bind(index);
    ArrangeInside(*row.box);
}

}  // namespace vialto
