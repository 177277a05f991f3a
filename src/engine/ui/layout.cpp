/*
 * Sizes and places the children of stacks and grids once a frame, in the layout phase. An
 * outermost group starts the pass and arranges the groups among its items as it goes, so a nested
 * one has its size from its parent before it divides it. A stack sizes its items first, then
 * measures them, fits itself if asked and places them in a row. A grid gives each item the same
 * cell and sets its own height from the number of rows.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>

#include "engine/scene/frame_loop.hpp"

namespace vialto {
namespace {

float GrowOf(const UiRect& item) {
    const auto* settings = item.Object().Get<LayoutItem>();
    return settings ? settings->grow : 0;
}

bool IsIgnored(const SceneObject& object) {
    const auto* settings = object.Get<LayoutItem>();
    return settings && settings->ignored;
}

void SetLength(UiRect& rect, int axis, float length) {
    Vec2 size = rect.Size();
    size[axis] = std::max(length, 0.0f);
    rect.SetSize(size);
}

Vec2 TotalOf(const Insets& insets) {
    return {insets.left + insets.right, insets.top + insets.bottom};
}

/// Layouts count from the top left corner of `area`, as one reads.
void Place(UiRect& item, const Rect& area, Vec2 offset, Vec2 size) {
    // Here y grows upwards: in an area from y 0 to 300, an item 50 high at offset 20 gets its
    // lower edge at 230.
    item.Cover(Rect::FromSize({area.min.x + offset.x, area.max.y - offset.y - size.y}, size));
}

}  // namespace

void LayoutGroup::OnEnable() {
    Box();
    _everyFrame = FrameLoop::On(FramePhase::Layout).Subscribe([this] {
        if (!IsArrangedByParent()) Arrange();
    });
}

std::vector<UiRect*> LayoutGroup::Items() const {
    std::vector<UiRect*> items;
    for (const SceneObject* child : Object().Children()) {
        UiRect* rect = child->Get<UiRect>();
        if (rect && child->IsActive() && !IsIgnored(*child)) items.push_back(rect);
    }
    return items;
}

void LayoutGroup::ArrangeInside(const UiRect& item) {
    auto* group = item.Object().Get<LayoutGroup>();
    if (group && group->IsEnabled()) group->Arrange();
}

// Must agree with `Items` and `ArrangeInside`: a group that both sides claim is arranged twice a
// frame, one that neither claims not at all.
bool LayoutGroup::IsArrangedByParent() const {
    const SceneObject* parent = Object().Parent();
    const auto* group = parent ? parent->Get<LayoutGroup>() : nullptr;
    return group && group->IsEnabled() && !IsIgnored(Object());
}

void Stack::Arrange() {
    const std::vector<UiRect*> items = Items();
    // An item that stretched with the stack would never settle in one that fits its items.
    for (UiRect* item : items) Place(*item, Box().Bounds(), {0, 0}, item->Size());
    SizeItems(items);
    const Vec2 needed = Measure(items);
    if (options.fitLength) SetLength(Box(), _along, (needed + TotalOf(options.padding))[_along]);
    if (options.fitBreadth) SetLength(Box(), _across, (needed + TotalOf(options.padding))[_across]);

    // Read after the fitting above, which may have changed the box.
    const Rect area = options.padding.Inside(Box().Bounds());
    Vec2 offset{0, 0};
    offset[_along] = (area.Size() - needed)[_along] * ShareBefore(options.along);
    for (UiRect* item : items) {
        offset[_across] = (area.Size() - item->Size())[_across] * ShareBefore(options.across);
        Place(*item, area, offset, item->Size());
        offset[_along] += item->Size()[_along] + options.spacing;
    }
}

void Stack::SizeItems(const std::vector<UiRect*>& items) {
    const Vec2 room = Box().Size() - TotalOf(options.padding);
    // One spacing is added because the loop takes one off for each item, though n items have n - 1
    // gaps.
    float spare = room[_along] + options.spacing;
    float shares = 0;
    for (UiRect* item : items) {
        if (options.stretch) SetLength(*item, _across, room[_across]);
        spare -= options.spacing;
        shares += GrowOf(*item);
        if (GrowOf(*item) > 0) continue;
        // Before its length is taken off, since a nested stack that fits its items may change it
        // here.
        ArrangeInside(*item);
        spare -= item->Size()[_along];
    }
    for (UiRect* item : items) {
        if (GrowOf(*item) <= 0) continue;
        // With room 500, spacing 20, a fixed item of 100 and two that grow by 1 and 3, 360 is
        // spare and they get 90 and 270.
        SetLength(*item, _along, spare * GrowOf(*item) / shares);
        ArrangeInside(*item);
    }
}

Vec2 Stack::Measure(const std::vector<UiRect*>& items) const {
    Vec2 needed{0, 0};
    for (const UiRect* item : items) {
        needed[_along] += item->Size()[_along] + (item == items.front() ? 0 : options.spacing);
        needed[_across] = std::max(needed[_across], item->Size()[_across]);
    }
    return needed;
}

void Grid::Arrange() {
    const std::vector<UiRect*> items = Items();
    const size_t columns = static_cast<size_t>(std::max(options.columns, 1));
    const Vec2 pitch = options.cell + options.spacing;
    // The division rounds up: 7 items in 3 columns take 3 rows. Without items the height would be
    // minus one spacing, hence the limit at 0.
    const Vec2 needed = glm::max(Vec2(columns, (items.size() + columns - 1) / columns) * pitch - options.spacing, 0.0f);
    SetLength(Box(), 1, needed.y + TotalOf(options.padding).y);

    const Rect area = options.padding.Inside(Box().Bounds());
    // Centres the full set of columns, so a short last row still starts under the first.
    const Vec2 first{(area.Width() - needed.x) / 2, 0};
    for (size_t i = 0; i < items.size(); ++i) {
        Place(*items[i], area, first + Vec2(i % columns, i / columns) * pitch, options.cell);
        ArrangeInside(*items[i]);
    }
}

}  // namespace vialto
