/*
 * Assembles the ready-made pieces of the interface: a builder adds an object below a parent,
 * equips it with components, art and defaults, and hands it back so that the caller can adjust it.
 * Larger pieces are made of smaller ones, as a dialog is of a card, a title and an icon button.
 * Sprites are fetched by name through `Art`. No click is handled here: what a button does, even a
 * dialog's close button, is up to the caller.
 */
#include "engine/ui/kit/kit.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "base/immortal.hpp"
#include "engine/assets/assets.hpp"
#include "engine/render/screen.hpp"

namespace vialto::kit {
namespace {

// The handlers may keep a bare reference, since the button that raises the events sits on that
// same object. A release sets the scale to 1 and not to an earlier value, so an object that needs
// a scale of its own should get it from a parent.
void DipWhilePressed(Button& button) {
    constexpr float kPressedScale = 0.95f;
    SceneObject& object = button.Object();
    button.PointerDown.Subscribe(button, [&object](Vec2) { object.SetLocalScale(kPressedScale); });
    button.PointerUp.Subscribe(button, [&object] { object.SetLocalScale(1.0f); });
}

}  // namespace

SpriteRef Art(std::string_view name) {
    // A name is loaded on first use, and later calls get the sprite that was kept. `std::less<>`
    // lets `find` compare a `string_view` directly, without building a string for each lookup.
    static Immortal<std::map<std::string, SpriteRef, std::less<>>> loaded;
    auto found = loaded->find(name);
    if (found == loaded->end()) found = loaded->emplace(name, Assets::Load<Sprite>(std::string(name))).first;
    return found->second;
}

SpriteRef IconArt(std::string_view name) {
    return Art("ui/icons/" + std::string(name));
}

Ui<UiRect> Group(SceneObject& parent, std::string name) {
    return Ui(parent.AddChild(std::move(name)).Add<UiRect>()).Fill();
}

Ui<UiRect> Slot(SceneObject& parent, std::string name, float width, float height) {
    return Ui(parent.AddChild(std::move(name)).Add<UiRect>()).Size(width, height);
}

Ui<SafeArea> Safe(SceneObject& parent) {
    return AddUi<SafeArea>(parent, "SafeArea");
}

float BannerStrip() {
    constexpr float kPointsPerInch = 160;
    // There are 160 points to an inch, so the density turns them into pixels and the design scale
    // turns those into design units. At 480 dots per inch and a scale of 1.5, a banner of 50
    // points would take 150 pixels, or 100 units. `kBannerHeight` is the least that is kept free.
    const float points = theme::kBannerPoints * Screen::Dpi() / kPointsPerInch / Screen::DesignScale();
    return std::max(theme::kBannerHeight, points);
}

Ui<UiRect> AboveBanner(SceneObject& parent, std::string name, Insets insets) {
    const auto group = Group(parent, std::move(name));
    // `Group` has filled the parent; this component then sets the rectangle anew, now and whenever
    // the screen changes.
    group.Object().Add<BannerClearance>(insets);
    return group;
}

Ui<Stack> Row(SceneObject& parent, const StackOptions& options) {
    return AddUi<Stack>(parent, "Row", Axis::Horizontal, options).Fill();
}

Ui<Stack> Column(SceneObject& parent, const StackOptions& options) {
    return AddUi<Stack>(parent, "Column", Axis::Vertical, options).Fill();
}

Ui<ScrollView> Scroll(SceneObject& parent, Axis axis) {
    return AddUi<ScrollView>(parent, "Scroll", axis).Fill();
}

Ui<Image> Backdrop(SceneObject& parent, Color color) {
    return AddUi<Image>(parent, "Backdrop", color).Fill();
}

Ui<Image> Card(SceneObject& parent) {
    const auto card = AddUi<Image>(parent, "Card", Art("ui/card"));
    // A sprite doesn't tell by itself that it hides what is behind it, so without this mark
    // `IsOpaque` would be false for the card.
    card->MarkOpaque();
    return card.Size(kDialogWidth, kDialogWidth);
}

Ui<Image> Tile(SceneObject& parent, Color color) {
    return AddUi<Image>(parent, "Tile", Art("ui/rounded"), color);
}

Ui<Image> Pill(SceneObject& parent, Color color) {
    return AddUi<Image>(parent, "Pill", Art("ui/pill"), color).Size(260, 88);
}

Ui<Image> Picture(SceneObject& parent, SpriteRef sprite, Color tint) {
    const auto image = AddUi<Image>(parent, sprite ? sprite->Name() : "Picture", sprite, tint);
    // A picture often lies on a button, and would keep the pointer from it if it blocked.
    image->SetBlocksPointer(false);
    image->SetFit(Image::Fit::Contain);
    // Does nothing for a null sprite, so whoever passes one has to set the size.
    image->SetNativeSize();
    return image;
}

Ui<Image> Picture(SceneObject& parent, std::string_view art, Color tint) {
    return Picture(parent, Art(art), tint);
}

Ui<Image> Icon(SceneObject& parent, std::string_view icon, Color tint) {
    return Picture(parent, IconArt(icon), tint).Named("Icon");
}

Ui<Label> Badge(SceneObject& parent, std::string text) {
    constexpr TextStyle kStyle{.size = 38, .minScale = 0.5f, .bold = true, .color = Color::Rgb(0x4A2600)};
    const auto disc = Picture(parent, "ui/badge").Named("Badge").Size(60).At(Anchor::kTopRight, -8, -6);
    // The label shares the disc's object instead of getting a child, so hiding or moving that
    // object takes both along. The image was added first and is therefore painted beneath the
    // text.
    return disc.Object().Add<Label>(std::move(text), kStyle);
}

Ui<Image> AdBadge(SceneObject& parent) {
    return Picture(parent, "ui/ad_badge").Named("AdBadge").At(Anchor::kTopRight, -10, -6);
}

Ui<Image> Spinner(SceneObject& parent) {
    // One full turn a second.
    return Picture(parent, "ui/spinner").With<Spin>(-360.0f);
}

Ui<Bar> ProgressBar(SceneObject& parent, Tone tone) {
    return AddUi<Bar>(parent, "ProgressBar", tone).Size(700, 64);
}

Ui<PushButton> PrimaryButton(SceneObject& parent, std::string name, std::string caption, Tone tone) {
    const auto button = AddUi<PushButton>(parent, std::move(name), tone);
    button.Size(theme::kButtonSize.x, theme::kButtonSize.y)->SetCaption(std::move(caption));
    return button;
}

Ui<PushButton> AdButton(SceneObject& parent, std::string name, std::string caption, Tone tone) {
    const auto button = PrimaryButton(parent, std::move(name), std::move(caption), tone);
    button->SetIcon(IconArt("video"));
    return button;
}

Ui<PushButton> IconButton(SceneObject& parent, std::string name, std::string_view icon, Tone tone) {
    const auto button = AddUi<PushButton>(parent, std::move(name), tone);
    button.Size(theme::kIconButtonSize, theme::kIconButtonSize + 10)->SetIcon(IconArt(icon));
    return button;
}

Ui<Button> TextButton(SceneObject& parent, std::string name, std::string caption) {
    constexpr TextStyle kStyle{.size = 52, .minScale = 0.5f, .bold = true, .color = theme::kSoftInk};
    const auto button = PlainButton(parent, std::move(name)).Size(theme::kButtonSize.x, 110);
    Text(button, "<u>" + std::move(caption) + "</u>", kStyle).Fill();
    return button;
}

Ui<Button> PlainButton(SceneObject& parent, std::string name) {
    const auto button = AddUi<Button>(parent, std::move(name));
    // A plain button has no face that could sink, so it shrinks a little to show the press.
    DipWhilePressed(*button);
    return button;
}

Ui<Switch> ToggleSwitch(SceneObject& parent, std::string name, bool on) {
    return AddUi<Switch>(parent, std::move(name), on).Size(156, 84);
}

Ui<TextInput> TextField(SceneObject& parent, std::string name, std::string placeholder) {
    // The name and size go to the tile because the input is added to that same object, which is
    // how the field is found by its name.
    const auto well = Tile(parent, theme::kWell).Named(std::move(name)).Size(700, 104);
    return well.Object().Add<TextInput>(TextStyle{.size = 44}, std::move(placeholder));
}

Ui<Counter> CoinPill(SceneObject& parent, std::string name) {
    const auto pill = AddUi<Counter>(parent, std::move(name), Art("coin"));
    // Added after the counter's own icon and number, so it stands last in the row. Neither picture
    // blocks the pointer, so a press on the plus reaches the pill.
    Icon(Picture(pill, "ui/bar_green").Size(60), "plus").Size(40);
    DipWhilePressed(*pill);
    // With the pivot on its right edge, the pill grows to the left as the number gets longer and
    // stays clear of the screen's edge.
    return pill.Pivot(Anchor::kRight).At(Anchor::kTopRight, -theme::kMargin, -130);
}

DialogFrame Dialog(SceneObject& parent, std::string title, float height, float width) {
    // The title and the close button are children of the card, so they spring up with it.
    const auto card = Card(parent).Size(width, height).With<PopIn>();
    // A braced list is evaluated from left to right, so the close button is made after the title
    // and drawn over it. The title is 220 narrower than the card: 680 for a width of 900.
    return {card,
            Text(card, std::move(title), theme::kTitle)
                .Named("Title")
                .Size(width - 220, kDialogTitleHeight - 60)
                .At(Anchor::kTop, 0, -kDialogTitleHeight / 2 - 10),
            IconButton(card, "close", "close", Tone::Red).Size(108, 116).At(Anchor::kTopRight, -30, -30)};
}

}  // namespace vialto::kit
