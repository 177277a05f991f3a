/*
 * Runs one GUI pass per frame on an ImGui context of its own and paints the outcome later.
 * `OnFrame` updates the fonts, feeds the input and runs `OnGuiPass` between `NewFrame` and
 * `Render`; `Draw` then turns the finished lists into triangles. Between passes, the windows and
 * notes of the last one answer whether a point belongs to this GUI and what a survey can see. The
 * engine's y points up and Dear ImGui's down, so points are flipped wherever they cross over.
 */
#include "engine/gui/immediate_gui.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <stdexcept>

#include "base/clock.hpp"
#include "base/log.hpp"
#include "engine/gui/gui_context.hpp"
#include "engine/input/input.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_survey.hpp"

namespace vialto {
namespace {

// Dear ImGui demands that time passes between two frames, so a delta of 0 is raised to this.
constexpr float kShortestFrame = 1e-4f;

constexpr std::pair<Key, ImGuiKey> kEditingKeys[] = {
    {Key::Backspace, ImGuiKey_Backspace}, {Key::Delete, ImGuiKey_Delete},  {Key::Enter, ImGuiKey_Enter},
    {Key::Escape, ImGuiKey_Escape},       {Key::Left, ImGuiKey_LeftArrow}, {Key::Right, ImGuiKey_RightArrow},
    {Key::Home, ImGuiKey_Home},           {Key::End, ImGuiKey_End},
};

// Set only while `OnGuiPass` runs, which is how `Current` can tell a misplaced call.
constinit GuiContext* running = nullptr;

/// Between the engine's screen pixels and Dear ImGui's, either way.
Vec2 Flipped(Vec2 point) {
    // Its own inverse: on a screen 1080 high, y 100 becomes 980, and 980 becomes 100 again.
    return {point.x, Screen::Size().y - point.y};
}

// Starts from a fresh style each time, because `ScaleAllSizes` multiplies what is there and
// repeated calls would add up.
ImGuiStyle StyleAt(float scale) {
    ImGuiStyle style;
    style.WindowPadding = {10, 6};
    style.FramePadding = {6, 3};
    style.ItemSpacing = {4, 4};
    style.WindowMinSize = {8, 8};
    style.WindowRounding = 8;
    style.FrameRounding = style.ChildRounding = 3;
    style.ScrollbarSize = 12;
    style.WindowTitleAlign = {0.5f, 0.5f};
    style.ScaleAllSizes(scale);

    // As on a touch screen, there is no hovering.
    auto& colors = style.Colors;
    colors[ImGuiCol_Button] = colors[ImGuiCol_ButtonHovered] = {0.24f, 0.27f, 0.36f, 1};
    colors[ImGuiCol_FrameBg] = colors[ImGuiCol_FrameBgHovered] = {0.2f, 0.22f, 0.29f, 1};
    colors[ImGuiCol_TitleBg] = colors[ImGuiCol_TitleBgActive] = {0.17f, 0.2f, 0.3f, 1};
    colors[ImGuiCol_WindowBg].w = 1;
    return style;
}

const ImGuiWindow* WindowAt(const ImGuiContext& imgui, Vec2 pixel) {
    const ImGuiWindow* front = nullptr;
    // The list runs from back to front, so the last match is the one on top. Child windows are
    // skipped, as notes refer to root windows.
    for (const ImGuiWindow* window : imgui.Windows) {
        if (window->Active && window == window->RootWindow && window->Rect().Contains(ToImGui(pixel))) front = window;
    }
    return front;
}

Vertex ToVertex(const ImDrawVert& vertex) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {Flipped(FromImGui(vertex.pos)), FromImGui(vertex.uv), {color.x, color.y, color.z, color.w}};
}

void Paint(Painter& painter, const ImDrawList& list, const Texture* atlas) {
    std::vector<Vertex> vertices(static_cast<size_t>(list.VtxBuffer.Size));
    std::ranges::transform(list.VtxBuffer, vertices.begin(), ToVertex);
    for (const ImDrawCmd& command : list.CmdBuffer) {
        const ImDrawIdx* first = list.IdxBuffer.Data + command.IdxOffset;
        const std::vector<int> indices(first, first + command.ElemCount);
        const ImVec4& clip = command.ClipRect;
        painter.PushClip(Rect::Spanning(Flipped({clip.x, clip.y}), Flipped({clip.z, clip.w})));
        // The indices of a command count from its `VtxOffset`. That lets a list hold more vertices
        // than a 16-bit index can reach, and is what `RendererHasVtxOffset` promises below.
        painter.DrawTriangles(atlas, std::span(vertices).subspan(command.VtxOffset), indices);
        painter.PopClip();
    }
}

}  // namespace

// `imgui` is declared before `fonts`, which needs its atlas and is destroyed first.
GuiContext::GuiContext() : imgui(ImGui::CreateContext(), ImGui::DestroyContext), fonts(*imgui->IO.Fonts) {
    // Keeps Dear ImGui from saving window positions to a file.
    imgui->IO.IniFilename = nullptr;
    imgui->IO.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // The engine's key codes serve as indices, and `FeedInput` has to fill `KeysDown` by the same
    // ones.
    for (const auto& [key, meaning] : kEditingKeys) imgui->IO.KeyMap[meaning] = static_cast<int>(key);
}

GuiContext& GuiContext::Current() {
    if (!running) throw std::logic_error("GUI controls can only be used during a GUI pass.");
    return *running;
}

ImmediateGui::ImmediateGui(SortingLayer layer, int order)
    : Drawable(layer, order), _context(std::make_unique<GuiContext>()) {
    SetCanvas({0, 0}, 1);
}

ImmediateGui::~ImmediateGui() = default;

// Leaves this context as the current one. The style changes at once, the fonts with the next
// `OnFrame`.
void ImmediateGui::SetCanvas(Vec2 offset, float scale) {
    _context->origin = offset;
    _context->scale = scale;
    ImGui::SetCurrentContext(_context->imgui.get());
    ImGui::GetStyle() = StyleAt(scale);
}

void ImmediateGui::OnEnable() {
    // Both callbacks hold `this`, so `OnDisable` has to drop them.
    _claim = UiInput::Claim([this](Vec2 point) { return Covers(point); });
    _surveyed = UiSurvey::Taken().Subscribe([this](UiSurvey& survey) { AddTo(survey); });
}

void ImmediateGui::OnDisable() {
    _claim.Reset();
    _surveyed.Reset();
}

void ImmediateGui::OnFrame() {
    ImGui::SetCurrentContext(_context->imgui.get());
    // Before `NewFrame`, which needs a built atlas, and not during the pass, when fonts are in
    // use.
    _context->fonts.Update(_context->scale);
    _context->controls.clear();
    _context->texts.clear();
    FeedInput();

    ImGui::NewFrame();
    running = _context.get();
    Guard([this] { OnGuiPass(); });
    running = nullptr;
    ImGui::Render();
}

void ImmediateGui::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ToImGui(Screen::Size());
    io.DeltaTime = std::max(static_cast<float>(Clock::RealDelta().count()), kShortestFrame);

    const Vec2 point = Input::PointerPosition();
    // Decided when the press begins and kept until it ends: a drag that began here goes on outside
    // the window, and one that began elsewhere does not enter. The windows are those of the last
    // pass.
    if (Input::PointerWentDown()) _ownsPress = Covers(point);
    // The frame of the release counts too, or a control would not see the pointer on it and miss
    // the click.
    const bool pressing = Input::PointerIsDown() || Input::PointerWentUp();
    // Without a press, the pointer is shown only to say which area the wheel turns. Otherwise it
    // is placed at -FLT_MAX, which means no mouse, so nothing is hovered.
    const bool hasPointer = pressing ? _ownsPress : Input::Wheel() != Vec2(0) && Covers(point);
    io.MousePos = hasPointer ? ToImGui(Flipped(point)) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = Input::PointerIsDown();
    io.MouseWheel = Input::Wheel().y;

    io.AddInputCharactersUTF8(Input::Text().c_str());
    // Pasted text goes in as if typed.
    if (Input::KeyWentDown(Key::Paste)) io.AddInputCharactersUTF8(TextInput::ClipboardText().c_str());
    for (const auto& [key, meaning] : kEditingKeys) {
        // The engine reports presses and repeats, so each must look like a new press.
        io.KeysDown[static_cast<int>(key)] = Input::KeyWentDown(key);
        // -1 means that the key was up, and `NewFrame` makes it 0, a fresh press.
        io.KeysDownDuration[static_cast<int>(key)] = -1;
    }
}

bool ImmediateGui::IsBehindCanvasAt(Vec2 point) const {
    const SceneObject* hit = UiInput::Raycast(point);
    return hit && hit->GetInParent<Canvas>()->IsInFrontOf(*this);
}

// In the engine's screen coordinates. A GUI that intercepts the pointer covers the whole screen,
// yet a canvas in front of it still comes first.
bool ImmediateGui::Covers(Vec2 point) const {
    return (InterceptsPointer() || WindowAt(*_context->imgui, Flipped(point))) && !IsBehindCanvasAt(point);
}

void ImmediateGui::AddTo(UiSurvey& survey) const {
    for (const auto& [name, pixel, window] : _context->controls) {
        // Left out if another window lies over its center, or a canvas in front would take the
        // press.
        if (WindowAt(*_context->imgui, pixel) != window || IsBehindCanvasAt(Flipped(pixel))) continue;
        survey.buttons.push_back({name, Flipped(pixel)});
    }
    for (const auto& [text, pixel, window] : _context->texts) {
        if (WindowAt(*_context->imgui, pixel) == window) survey.texts.push_back({text});
    }
}

void ImmediateGui::Draw(Painter& painter) {
    ImGui::SetCurrentContext(_context->imgui.get());
    // Null until the first pass has been rendered. The lists fit the atlas texture, as both change
    // only in `OnFrame`.
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; data && i < data->CmdListsCount; ++i) Paint(painter, *data->CmdLists[i], _context->fonts.Atlas());
}

}  // namespace vialto
