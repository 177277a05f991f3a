#pragma once

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "engine/gui/gui_fonts.hpp"

struct ImGuiWindow;

namespace vialto {

/// What an `ImmediateGui` shares with its controls. Dear ImGui works in pixels from the screen's top left corner, so
/// that text stays sharp at every scale. Internal to engine/gui.
struct GuiContext {
    /// A control or a text of the last pass.
    struct Shown {
        std::string name;
        Vec2 pixel;
        const ImGuiWindow* window;
    };

    GuiContext();

    /// That of the pass that is running. Throws outside a pass.
    static GuiContext& Current();

    std::unique_ptr<ImGuiContext, void (*)(ImGuiContext*)> imgui;
    GuiFonts fonts;
    /// The canvas's top left corner, and its pixels per unit.
    Vec2 origin{0, 0};
    float scale = 1;
    std::vector<Shown> controls;
    std::vector<Shown> texts;
};

inline ImVec2 ToImGui(Vec2 vector) {
    return {vector.x, vector.y};
}

inline Vec2 FromImGui(ImVec2 vector) {
    return {vector.x, vector.y};
}

}  // namespace vialto
