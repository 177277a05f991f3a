/*
 * Draws the controls through Dear ImGui, turning canvas units into its pixels on the way in and
 * back into units on the way out. A typical control picks a font, which also asks for the glyphs
 * it lacks, pushes its style, calls Dear ImGui and then notes its name and caption with their
 * place in the running `GuiContext`. An `Ending` closes most of what is pushed or begun, in
 * reverse order. State that has to outlast a pass, such as a scroll position, lies in the window's
 * ImGui storage. Controls need a running pass, since the context they ask for throws outside one.
 */
#include "engine/gui/gui.hpp"

#include <fmt/format.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/gui/gui_context.hpp"

namespace vialto::gui {
namespace {

// In units. `Box` insets its content by this at the left and top only, so `SameLineFromRight` has
// to leave the same at the right.
constexpr float kBoxPadding = 5;
constexpr Color kSelected = Color::Rgb(0x2F62F5);
constexpr Color kScrollBackground = Color::Black().WithAlpha(0.35f);

/// Ends what was begun even if the content throws, so that the pass can be finished.
class [[nodiscard]] Ending {
public:
    explicit Ending(void (*end)()) : _end(end) {}
    // The `Use...` functions can still return one by value, as the result is built directly in the
    // caller's variable. A copy would end the same thing twice.
    Ending(const Ending&) = delete;
    ~Ending() { _end(); }

private:
    void (*_end)();
};

GuiContext& Context() {
    return GuiContext::Current();
}

// Whole pixels keep edges and text sharp, at the price of an inexact way back: at a scale of 1.5,
// 5 units become 8 pixels, which `Units` gives as 5.33.
float Pixels(float length) {
    return std::round(length * Context().scale);
}

ImVec2 Pixels(Vec2 size) {
    return {Pixels(size.x), Pixels(size.y)};
}

// Rounds each edge by itself and not the size, so two rectangles that share an edge in units share
// it in pixels too, without a gap or an overlap.
ImRect ToPixels(Vec2 corner, const Rect& rect) {
    return {ToImGui(corner + FromImGui(Pixels(rect.min))), ToImGui(corner + FromImGui(Pixels(rect.max)))};
}

Vec2 Units(ImVec2 pixels) {
    return FromImGui(pixels) / Context().scale;
}

ImU32 Packed(Color color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

// Asking for the font also registers the characters of `text`. New ones get their glyphs only when
// the atlas is rebuilt before a later pass.
Ending UseFont(std::string_view text, float size) {
    ImGui::PushFont(&Context().fonts.For(text, size));
    return Ending(ImGui::PopFont);
}

// Without a color it pushes the present one again, so that there is always exactly one to pop.
Ending UseColor(ImGuiCol part, std::optional<Color> color) {
    ImGui::PushStyleColor(part, color ? Packed(*color) : ImGui::GetColorU32(part));
    return Ending([] { ImGui::PopStyleColor(); });
}

Ending UsePadding(ImGuiStyleVar part, ImVec2 padding) {
    ImGui::PushStyleVar(part, padding);
    return Ending([] { ImGui::PopStyleVar(); });
}

/// A caption that may change without its control becoming another one.
std::string Identified(std::string_view caption, std::string_view name) {
    // Dear ImGui takes the identity from `###` onwards: "Start###go" and "Stop###go" are the same
    // control.
    return fmt::format("{}###{}", caption, name);
}

ImRect LastRect() {
    return {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
}

// Keeps the center of the visible part, so that a press there can reach it: a rectangle from y 90
// to 130 in a view that ends at 110 is noted at 100. What is unnamed or scrolled out of view is
// left out. The root window is kept because `WindowAt` finds only those.
void Note(std::vector<GuiContext::Shown>& list, std::string_view name, ImRect rect) {
    const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
    rect.ClipWithFull(window->ClipRect);
    if (name.empty() || window->SkipItems || rect.GetWidth() < 1 || rect.GetHeight() < 1) return;
    list.push_back({std::string(name), FromImGui(rect.GetCenter()), window->RootWindow});
}

// Has to follow its control directly, since it reads the rectangle of the last item. An empty
// caption adds no text.
void NoteControl(std::string_view name, std::string_view caption) {
    Note(Context().controls, name, LastRect());
    Note(Context().texts, caption, LastRect());
}

// Paints straight into the draw list without adding an item, so neither the layout nor `LastRect`
// changes.
void PaintLine(const ImRect& rect, std::string_view text, const TextLook& look) {
    const Ending font = UseFont(text, look.size);
    const Ending color = UseColor(ImGuiCol_Text, look.color);
    ImGui::RenderTextClippedEx(ImGui::GetWindowDrawList(), rect.Min, rect.Max, text.data(), text.data() + text.size(),
                               nullptr, {ShareBefore(look.align), 0.5f});
    Note(Context().texts, text, rect);
}

/// An area that answers the pointer and shows nothing.
bool Hotspot(std::string_view name, ImVec2 pixels) {
    // Dear ImGui does not accept an invisible button without a size, hence at least one pixel each
    // way.
    return ImGui::InvisibleButton(std::string(name).c_str(), {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)});
}

// The caller's `rect` places the window, except during a drag, when Dear ImGui moves it and the
// result is written back. With the origin at (100, 0) and a scale of 2, a window dragged to pixel
// (140, 60) gets a `rect.min` of (20, 30).
void ShowWindow(const std::string& label, Rect& rect, const WindowLook& look, ImGuiWindowFlags flags,
                const Content& content) {
    const ImGuiWindow* moving = Context().imgui->MovingWindow;
    const bool dragged = moving && moving->RootWindow == ImGui::FindWindowByName(label.c_str());
    if (!dragged) ImGui::SetNextWindowPos(ToImGui(Context().origin + rect.min * Context().scale));
    ImGui::SetNextWindowSize(Pixels(rect.Size()));

    flags |= ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoScrollbar |
             ImGuiWindowFlags_NoScrollWithMouse;
    if (!look.framed) flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoBackground;
    {
        // `Begin` reads both, and they are popped before the content runs, so windows and areas
        // inside do not inherit them.
        const Ending color = UseColor(ImGuiCol_WindowBg, look.background);
        const Ending padding =
            UsePadding(ImGuiStyleVar_WindowPadding, look.framed ? ImGui::GetStyle().WindowPadding : ImVec2());
        ImGui::Begin(label.c_str(), nullptr, flags);
    }
    // `End` is due whatever `Begin` returned, which is why its result is not looked at.
    const Ending window(ImGui::End);
    if (dragged)
        rect = Rect::FromSize((FromImGui(ImGui::GetWindowPos()) - Context().origin) / Context().scale, rect.Size());
    content();
}

/// Whether the caller has changed a scroll position since the last pass, which left it under `key`.
bool WasScrolledByCaller(ImGuiID key, Vec2 position) {
    // A scroll position is not negative, so the default of -1 makes the first pass count as a
    // change and the caller's initial position is applied. Call it before the child begins, as the
    // storage is that of the current window.
    const ImGuiStorage& left = *ImGui::GetStateStorage();
    return position != Vec2(left.GetFloat(key, -1), left.GetFloat(key + 1, -1));
}

}  // namespace

void Window(int id, Rect& rect, std::string_view title, const WindowLook& look, const Content& content) {
    // Dear ImGui draws the title itself, without `UseFont`, so its glyphs are asked for here.
    Context().fonts.For(title, kFontSize);
    ShowWindow(Identified(title, std::to_string(id)), rect, look, 0, [&] {
        const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
        const Vec2 titleCenter = FromImGui(window->TitleBarRect().GetCenter());
        // Added directly because `Note` would clip it away: the title bar lies outside the clip
        // rectangle of the content.
        if (!title.empty()) Context().texts.push_back({std::string(title), titleCenter, window});
        content();
    });
}

// An empty caption is enough to find the window, as only the part from `###` counts. Before its
// first pass there is none, and nothing happens.
void BringToFront(int id) {
    ImGuiWindow* window = ImGui::FindWindowByName(Identified({}, std::to_string(id)).c_str());
    if (window) ImGui::BringWindowToDisplayFront(window);
}

// A window of its own, as a control is cut off at the edge of the window it is in. It cannot be
// moved, so `place` only serves as the reference that `ShowWindow` wants.
bool FloatingButton(int id, std::string_view caption, const Rect& rect) {
    Rect place = rect;
    bool clicked = false;
    ShowWindow(fmt::format("###{}{}", id, caption), place, {.framed = false}, ImGuiWindowFlags_NoMove,
               [&] { clicked = Button(caption, caption, {.size = rect.Size()}); });
    return clicked;
}

void Space(float height) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + Pixels(height));
}

void SameLine(float gap) {
    ImGui::SameLine(0, Pixels(gap));
}

void SameLineFromRight(float width) {
    ImGui::SameLine();
    // With 200 pixels left at a scale of 1, a width of 60 moves the cursor by 135. If there is too
    // little room, the control just follows the last one.
    const float spare = ImGui::GetContentRegionAvail().x - Pixels(width + kBoxPadding);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(spare, 0.0f));
}

void MoveTo(Vec2 point) {
    ImGui::SetCursorPos(Pixels(point));
}

// One gap is added to the room because `count` controls have one gap fewer than controls: 200
// pixels with gaps of 4 give three controls (200 + 4) / 3 - 4 = 64 each. Rounding down keeps the
// line from overflowing.
float SharedWidth(size_t count) {
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float each = (ImGui::GetContentRegionAvail().x + gap) / static_cast<float>(std::max<size_t>(count, 1)) - gap;
    return std::floor(each) / Context().scale;
}

void Box(std::string_view name, const Content& content) {
    const Vec2 corner = FromImGui(ImGui::GetCursorScreenPos());
    const float right = corner.x + ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorScreenPos(ToImGui(corner + Pixels(kBoxPadding)));
    {
        ImGui::PushID(name.data(), name.data() + name.size());
        const Ending id(ImGui::PopID);
        ImGui::BeginGroup();
        const Ending group(ImGui::EndGroup);
        content();
    }
    // An empty item on the next line, whose bottom is one item spacing below the content. The
    // outline ends there, and is drawn last because the height is not known earlier.
    ImGui::Dummy({0, 0});
    ImGui::GetWindowDrawList()->AddRect(ToImGui(corner), {right, ImGui::GetItemRectMax().y},
                                        ImGui::GetColorU32(ImGuiCol_Border), ImGui::GetStyle().FrameRounding);
}

void ScrollArea(std::string_view name, Vec2& position, const ScrollLook& look,
                const std::function<void(Vec2)>& content) {
    const std::string id(name);
    const ImGuiID key = ImGui::GetID(id.c_str());
    // Taken before the child begins, so it is the parent's storage, the same that
    // `WasScrolledByCaller` reads.
    ImGuiStorage& left = *ImGui::GetStateStorage();
    if (WasScrolledByCaller(key, position)) ImGui::SetNextWindowScroll(Pixels(position));
    if (look.contentHeight) ImGui::SetNextWindowContentSize({0, Pixels(*look.contentHeight)});
    {
        const Ending color = UseColor(ImGuiCol_ChildBg, look.boxed ? std::optional(kScrollBackground) : std::nullopt);
        const Ending padding = UsePadding(ImGuiStyleVar_WindowPadding, Pixels({kBoxPadding, 0}));
        // Without `NoMove`, dragging the content would drag the surrounding window along.
        ImGui::BeginChild(id.c_str(), {0, Pixels(look.height)}, look.boxed,
                          ImGuiWindowFlags_NoMove | (look.sideways ? ImGuiWindowFlags_NoScrollbar : 0));
    }
    const Ending child(ImGui::EndChild);

    // Read back after `BeginChild`, which has limited it to the content. The same values are
    // stored, so any difference in the next pass comes from the caller. Scrolling set below takes
    // effect in the next pass.
    position = Units({ImGui::GetScrollX(), ImGui::GetScrollY()});
    left.SetFloat(key, position.x);
    left.SetFloat(key + 1, position.y);

    // As on a touch screen, the content follows a drag. Without a bar, the wheel scrolls sideways too.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        const ImGuiIO& io = ImGui::GetIO();
        // A drag that began on the scroll bar is outside this rectangle and is left to the bar.
        const bool onContent = ImGui::GetCurrentWindowRead()->InnerRect.Contains(io.MouseClickedPos[0]);
        const ImVec2 drag = onContent && ImGui::IsMouseDragging(0) ? io.MouseDelta : ImVec2();
        const float sideways = drag.x + io.MouseWheel * ImGui::GetFrameHeight();
        if (look.sideways && sideways != 0) ImGui::SetScrollX(ImGui::GetScrollX() - sideways);
        if (!look.sideways && drag.y != 0) ImGui::SetScrollY(ImGui::GetScrollY() - drag.y);
        // Takes the press away from the control under it, so that letting go after a drag does not
        // click. A press that stays within the drag threshold still does.
        if (drag.x != 0 || drag.y != 0) ImGui::ClearActiveID();
    }
    content(Units({ImGui::GetContentRegionAvail().x, ImGui::GetWindowHeight()}));
}

void Label(std::string_view text, const TextLook& look) {
    const Ending font = UseFont(text, look.size);
    const Ending color = UseColor(ImGuiCol_Text, look.color);
    const std::string whole(text);
    if (look.align != Align::Start) {
        const float room = ImGui::GetContentRegionAvail().x;
        // Measured with wrapping, so a text of several lines is shifted as one block. At a share
        // of 0.5, a text 80 pixels wide in a room of 200 moves by 60.
        const float spare = room - ImGui::CalcTextSize(whole.c_str(), nullptr, false, room).x;
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::floor(std::max(spare, 0.0f) * ShareBefore(look.align)));
    }
    ImGui::PushTextWrapPos();
    ImGui::TextUnformatted(whole.c_str());
    ImGui::PopTextWrapPos();
    Note(Context().texts, text, LastRect());
}

void Badge(std::string_view text, float width) {
    ImGui::Dummy({Pixels(width), ImGui::GetTextLineHeight()});
    const ImRect plate = LastRect();
    ImGui::RenderFrame(plate.Min, plate.Max, ImGui::GetColorU32(ImGuiCol_FrameBg), false,
                       ImGui::GetStyle().FrameRounding);
    PaintLine(plate, text, {.align = Align::Center});
}

bool Button(std::string_view name, std::string_view caption, const ButtonLook& look) {
    const Ending font = UseFont(caption, look.fontSize);
    const Ending resting = UseColor(ImGuiCol_Button, look.tint);
    // The same tint as at rest, so that the pointer passing over changes nothing.
    const Ending hovered = UseColor(ImGuiCol_ButtonHovered, look.tint);
    const bool clicked = ImGui::Button(Identified(caption, name).c_str(), Pixels(look.size));
    NoteControl(name, caption);
    return clicked;
}

bool TextButton(std::string_view name, std::string_view text, Vec2 size, const TextLook& look) {
    const bool clicked = Hotspot(name, Pixels(size));
    // Without a caption, since `PaintLine` notes the text already.
    NoteControl(name, {});
    PaintLine(LastRect(), text, look);
    return clicked;
}

// The content is drawn first to learn its area, and the hotspot is then laid over it. Being of the
// same size, it leaves the layout as the content did.
bool Clickable(std::string_view name, const Content& content) {
    {
        ImGui::BeginGroup();
        const Ending group(ImGui::EndGroup);
        content();
    }
    const ImRect area = LastRect();
    ImGui::SetCursorScreenPos(area.Min);
    const bool clicked = Hotspot(name, area.GetSize());
    NoteControl(name, {});
    return clicked;
}

bool Toggle(std::string_view name, std::string_view caption, bool on) {
    const Ending font = UseFont(caption, kFontSize);
    const Ending padding = UsePadding(ImGuiStyleVar_FramePadding, {});
    ImGui::Checkbox(Identified(caption, name).c_str(), &on);
    NoteControl(name, caption);
    return on;
}

void TextField(std::string_view name, std::string& text, float width) {
    const Ending font = UseFont(text, kFontSize);
    const auto resize = [](ImGuiInputTextCallbackData* edit) {
        // Resizing may move the string's memory, so the new address is handed back to Dear ImGui.
        auto& buffer = *static_cast<std::string*>(edit->UserData);
        buffer.resize(static_cast<size_t>(edit->BufTextLen));
        edit->Buf = buffer.data();
        return 0;
    };
    ImGui::SetNextItemWidth(Pixels(width));
    ImGui::InputText(Identified({}, name).c_str(), text.data(), text.capacity() + 1, ImGuiInputTextFlags_CallbackResize,
                     resize, &text);
    NoteControl(name, text);
}

// `columns` must be at least 1, as it is a divisor. Five captions in 3 columns give rows of 3 and
// 2. The index is pushed as an ID so that equal captions remain separate buttons.
size_t SelectionGrid(size_t selected, const std::vector<std::string>& captions, size_t columns) {
    constexpr float kCaptionSize = 12;
    const float width = SharedWidth(columns);
    const Ending padding = UsePadding(ImGuiStyleVar_FramePadding, Pixels({0, 4}));
    size_t chosen = selected;
    for (size_t i = 0; i < captions.size(); ++i) {
        if (i % columns != 0) ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        const Ending id(ImGui::PopID);
        const auto tint = i == selected ? std::optional(kSelected) : std::nullopt;
        if (Button(captions[i], captions[i], {{width, 0}, kCaptionSize, tint})) chosen = i;
    }
    return chosen;
}

// The corner is read before the hotspot moves the cursor on.
Surface::Surface(std::string_view name, Vec2 size) : _cornerPixels(FromImGui(ImGui::GetCursorScreenPos())) {
    Hotspot(name, Pixels(size));
    NoteControl(name, {});
    if (ImGui::IsItemClicked()) _pressedAt = (FromImGui(ImGui::GetMousePos()) - _cornerPixels) / Context().scale;
    // Kept under the item's ID in the window's storage, because a `Surface` is made anew in each
    // pass. Any press decides it again, also one outside the GUI, which arrives without a
    // position.
    bool& hasKeyboard = *ImGui::GetStateStorage()->GetBoolRef(ImGui::GetItemID());
    if (ImGui::IsMouseClicked(0)) hasKeyboard = _pressedAt.has_value();
    _hasKeyboard = hasKeyboard;
}

void Surface::Fill(const Rect& rect, Color color) const {
    const ImRect area = ToPixels(_cornerPixels, rect);
    ImGui::GetWindowDrawList()->AddRectFilled(area.Min, area.Max, Packed(color));
}

void Surface::Text(const Rect& rect, std::string_view text, const TextLook& look) const {
    PaintLine(ToPixels(_cornerPixels, rect), text, look);
}

}  // namespace vialto::gui
