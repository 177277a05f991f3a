// The pieces that screens are composed of. Each function adds a child to `parent`, centred and of a fitting size, and
// returns it as a `Ui` to be placed. Whatever moves by itself does so in real time, so it also works during a pause.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/controls.hpp"
#include "engine/ui/kit/theme.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui.hpp"

namespace vialto::kit {

using theme::Tone;

/// The sprite `assets/art/<name>.svg`, kept for the life of the process. The kit's own are under "ui/": the white,
/// sliced shapes "ui/rounded", "ui/rounded_small", "ui/rounded_outline" and "ui/pill" take any tint.
SpriteRef Art(std::string_view name);
/// A white 96 × 96 symbol from `assets/art/ui/icons/`, such as "close".
SpriteRef IconArt(std::string_view name);

// Structure

/// An empty rectangle that covers its parent until it is placed otherwise.
Ui<UiRect> Group(SceneObject& parent, std::string name);
/// An empty rectangle of a size of its own.
Ui<UiRect> Slot(SceneObject& parent, std::string name, float width, float height);
/// The safe area of the screen, which `parent` must cover.
Ui<SafeArea> Safe(SceneObject& parent);
/// The height, in design units, of the strip at the bottom of the screen that a banner may cover now.
float BannerStrip();
/// A group over `parent`, less `insets` and the strip that a banner may cover, for content that must stay in reach.
Ui<UiRect> AboveBanner(SceneObject& parent, std::string name, Insets insets = {});
Ui<Stack> Row(SceneObject& parent, const StackOptions& options = {});
Ui<Stack> Column(SceneObject& parent, const StackOptions& options = {});
Ui<ScrollView> Scroll(SceneObject& parent, Axis axis = Axis::Vertical);

// Surfaces. They stop the pointer.

/// A plain colour over the whole parent.
Ui<Image> Backdrop(SceneObject& parent, Color color = theme::kBackdrop);
/// The raised panel of a dialog.
Ui<Image> Card(SceneObject& parent);
/// A flat rounded area inside a card.
Ui<Image> Tile(SceneObject& parent, Color color = theme::kTile);
Ui<Image> Pill(SceneObject& parent, Color color = theme::kWell);

// Decoration. The pointer passes through it.

/// At the sprite's own size; keeps its shape in any other.
Ui<Image> Picture(SceneObject& parent, SpriteRef sprite, Color tint = {});
Ui<Image> Picture(SceneObject& parent, std::string_view art, Color tint = {});
Ui<Image> Icon(SceneObject& parent, std::string_view icon, Color tint = {});
/// 800 wide and one line high at first. `T` may be any label with the same constructor.
template <class T = Label>
Ui<T> Text(SceneObject& parent, std::string text, const TextStyle& style = theme::kBody) {
    return AddUi<T>(parent, "Text", std::move(text), style).Size(800, style.size * style.lineHeight);
}
/// A number on a gold disc at the parent's top right corner. Label and disc are one object.
Ui<Label> Badge(SceneObject& parent, std::string text = {});
/// The mark of something that costs a video, at the parent's top right corner.
Ui<Image> AdBadge(SceneObject& parent);
Ui<Image> Spinner(SceneObject& parent);
Ui<Bar> ProgressBar(SceneObject& parent, Tone tone = Tone::Blue);

// Controls. `name` is the name of the object, by which the test driver knows it.

Ui<PushButton> PrimaryButton(SceneObject& parent, std::string name, std::string caption, Tone tone = Tone::Green);
/// A primary button with the mark of a video before its caption.
Ui<PushButton> AdButton(SceneObject& parent, std::string name, std::string caption, Tone tone = Tone::Gold);
Ui<PushButton> IconButton(SceneObject& parent, std::string name, std::string_view icon, Tone tone = Tone::Blue);
/// A quiet way out, such as "Later": only its underlined caption, which is the child "Text".
Ui<Button> TextButton(SceneObject& parent, std::string name, std::string caption);
/// A button with no look of its own, which dips with all its children while pressed.
Ui<Button> PlainButton(SceneObject& parent, std::string name);
Ui<Switch> ToggleSwitch(SceneObject& parent, std::string name, bool on = false);
Ui<TextInput> TextField(SceneObject& parent, std::string name, std::string placeholder = {});
/// The player's coins, with a plus that invites a tap; at the parent's top right corner.
Ui<Counter> CoinPill(SceneObject& parent, std::string name = "coins");

// Dialogs

struct DialogFrame {
    /// The parent of the dialog's content.
    Ui<Image> card;
    /// Takes the card's top `kDialogTitleHeight`.
    Ui<Label> title;
    /// Named "close", on the card's top right corner. Hide it if the dialog has no such way out.
    Ui<PushButton> close;
};

inline constexpr float kDialogWidth = 900;
inline constexpr float kDialogTitleHeight = 190;

/// A card that pops in at the centre. What dims the screen behind it is the caller's.
DialogFrame Dialog(SceneObject& parent, std::string title, float height, float width = kDialogWidth);

}  // namespace vialto::kit
