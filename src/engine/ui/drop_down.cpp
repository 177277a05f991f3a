/*
 * Shows the chosen text on a button and opens the list as a popup directly below the canvas
 * object, not below the button. Picking an entry closes the popup, updates the caption and then
 * raises `Chosen`; a click beside the list only closes it. `_popup` is set just while a list is
 * open.
 */
#include "engine/ui/drop_down.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit/kit.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_view.hpp"

namespace vialto {
namespace {

// Shares of the font size.
constexpr float kPadding = 0.5f;
constexpr float kEntryHeight = 2.2f;
constexpr float kLeastListWidth = 8;

constexpr size_t kMostEntriesInView = 10;
constexpr float kChosenAlpha = 0.18f;

/// Below `field` if there is room on the canvas, else above it.
Rect PlaceList(const Rect& field, Vec2 size, const Rect& canvas) {
    // With a canvas from -960 to 960, a field from -900 to -800 and a list 400 high, the space
    // below would start at -1300, so the list starts at -800, above the field. The `min` then
    // pulls it back from the right and top edges, over the field if need be.
    const float bottom = field.min.y - size.y >= canvas.min.y ? field.min.y - size.y : field.max.y;
    return Rect::FromSize(glm::min(Vec2(field.min.x, bottom), canvas.max - size), size);
}

}  // namespace

DropDown::DropDown(std::vector<std::string> choices, const TextStyle& style, Color listColor)
    : _choices(std::move(choices)), _style(style), _listColor(listColor) {
    _style.richText = _style.wrap = false;
    _style.align = Align::Start;
    _style.minScale = 0.6f;
}

void DropDown::OnCreate() {
    const float padding = _style.size * kPadding;
    _caption = AddUi<Label>(Object(), "Text", "", _style).Fill({.left = padding, .right = _style.size + padding});
    const auto arrow = kit::Icon(Object(), "chevron", _style.color).Size(_style.size).At(Anchor::kRight, -2 * padding);
    arrow.Object().SetLocalRotation(-90);
    Clicked.Subscribe(*this, [this] { Open(); });
    // Without choices there is no first one, and `SetIndex` would throw.
    if (!_choices.empty()) SetIndex(0);
}

void DropDown::SetIndex(size_t index) {
    // `at` throws for an index out of range, and does so before `_index` changes.
    _caption->SetText(_choices.at(index));
    _index = index;
}

void DropDown::SetPlaceholder(std::string text) {
    _caption->SetText(std::move(text));
}

void DropDown::Open() {
    const UiRect& canvas = Object().GetInParent<Canvas>()->Box();
    // The list is a child of this button, so destroying the one removes both. The popup hangs on
    // the canvas and could outlive the drop-down, hence the check of the handle.
    _popup = AddUi<Button>(canvas.Object(), "dismiss").Fill().OnClick([self = Handle(*this)] {
        if (self) self->Close();
    });

    // Brings the field into the canvas's own units, in which the list is measured and placed.
    const Rect field = canvas.Object().LocalToWorld().Inverse().Apply(Box().ScreenBounds());
    const float entryHeight = _style.size * kEntryHeight;
    // At a font size of 40 an entry is 88 high and the list at least 320 wide; 25 choices give it
    // a height of 10 * 88 = 880, and the rest scrolls.
    const Vec2 size{std::max(field.Width(), _style.size * kLeastListWidth),
                    entryHeight * static_cast<float>(std::min(_choices.size(), kMostEntriesInView))};
    const auto list = AddUi<Image>(*_popup, "List", _listColor);
    list.Box().Cover(PlaceList(field, size, canvas.Bounds()));

    const auto scroll = kit::Scroll(list);
    SceneObject& entries = scroll->Content().Object();
    entries.Add<Stack>(Axis::Vertical, StackOptions{.stretch = true, .fitLength = true});
    for (size_t index = 0; index < _choices.size(); ++index) AddEntry(entries, index, entryHeight);
    // Puts the lower edge of the chosen entry at the bottom of the view: index 14 gives 15 * 88 -
    // 880 = 440.
    scroll->ScrollTo(static_cast<float>(_index + 1) * entryHeight - size.y);
}

void DropDown::AddEntry(SceneObject& list, size_t index, float height) {
    const auto entry = AddUi<Button>(list, "choice_" + _choices[index]).Size(height);
    if (index == _index) entry.With<Image>(_style.color.WithAlpha(kChosenAlpha));
    AddUi<Label>(entry, "Text", _choices[index], _style).Fill(Insets::Sides(_style.size * kPadding, 0));
    entry->Clicked.Subscribe(*this, [this, index] {
        // `Chosen` comes last, so its handlers find the new index in place. Picking the current
        // choice again raises it too.
        Close();
        SetIndex(index);
        Chosen.Raise(index);
    });
}

void DropDown::Close() {
    // Empties the handle first; with no list open, as often in `OnDisable`, nothing happens.
    if (const auto popup = std::exchange(_popup, nullptr)) popup->Destroy();
}

}  // namespace vialto
