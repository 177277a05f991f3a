#pragma once

// The controls of an immediate-mode GUI, for use inside `ImmediateGui::OnGuiPass`. Each call draws something below the
// last, and tells what the player did with it.
//
// Lengths are units of the GUI's canvas and y points down, so a rectangle's `min` is its top left corner. A `name`
// tells a control from the others in its window or box, and is what the test driver knows it by.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.hpp"
#include "base/geometry.hpp"
#include "engine/text/text_style.hpp"

namespace vialto::gui {

using Content = std::function<void()>;

inline constexpr float kFontSize = 14;

struct TextLook {
    float size = kFontSize;
    Color color = {};
    Align align = Align::Start;
};

struct ButtonLook {
    /// A length of 0 fits the caption.
    Vec2 size{0, 0};
    float fontSize = kFontSize;
    std::optional<Color> tint = {};
};

// Windows

struct WindowLook {
    /// Off, it has no title bar, background or padding.
    bool framed = true;
    std::optional<Color> background = {};
};

/// A window that the player can drag, which moves `rect`. A height of 0 fits the content.
void Window(int id, Rect& rect, std::string_view title, const WindowLook& look, const Content& content);
/// Brings a window that has been drawn to the front.
void BringToFront(int id);
/// A button that belongs to the window `id` but lies outside it. It is named as its caption.
bool FloatingButton(int id, std::string_view caption, const Rect& rect);

// Layout

void Space(float height);
/// Puts the next control beside the last one.
void SameLine(float gap = 4);
/// As `SameLine`, where `width` is left before the right edge.
void SameLineFromRight(float width);
/// Puts the next control at a point of the window or scroll area.
void MoveTo(Vec2 point);
/// The width of each of `count` controls that share a line.
float SharedWidth(size_t count);

/// An outline around `content`, across the whole width.
void Box(std::string_view name, const Content& content);

struct ScrollLook {
    /// 0 takes all the room, and a negative height leaves that much.
    float height = 0;
    bool boxed = false;
    /// It scrolls sideways, without a bar.
    bool sideways = false;
    /// If it is known beforehand, a position beyond the old end takes effect in the same pass.
    std::optional<float> contentHeight = {};
};

/// A window onto `content`, which is given the size of that window. `position` may be changed by the caller too.
void ScrollArea(std::string_view name, Vec2& position, const ScrollLook& look,
                const std::function<void(Vec2 view)>& content);

// Controls

/// Wraps at the right edge.
void Label(std::string_view text, const TextLook& look = {});
/// A short text on a plate.
void Badge(std::string_view text, float width);
bool Button(std::string_view name, std::string_view caption, const ButtonLook& look = {});
/// A button that is only its text.
bool TextButton(std::string_view name, std::string_view text, Vec2 size, const TextLook& look = {});
/// Whether `content` was clicked.
bool Clickable(std::string_view name, const Content& content);
/// Gives the new state.
bool Toggle(std::string_view name, std::string_view caption, bool on);
void TextField(std::string_view name, std::string& text, float width);
/// Rows of buttons, each named as its caption. Gives the index that is selected now.
size_t SelectionGrid(size_t selected, const std::vector<std::string>& captions, size_t columns);

/// An area that its owner paints, in coordinates that count from its corner.
class Surface {
public:
    Surface(std::string_view name, Vec2 size);

    /// Where the pointer went down on it in this pass.
    std::optional<Vec2> PressedAt() const { return _pressedAt; }
    /// From a press on it until a press elsewhere.
    bool HasKeyboard() const { return _hasKeyboard; }

    void Fill(const Rect& rect, Color color) const;
    /// One line, cut off at the rectangle's edge.
    void Text(const Rect& rect, std::string_view text, const TextLook& look) const;

private:
    Vec2 _cornerPixels;
    std::optional<Vec2> _pressedAt;
    bool _hasKeyboard;
};

}  // namespace vialto::gui
