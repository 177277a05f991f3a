#pragma once

#include <functional>

#include "base/mortal.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto::game {

class AdLoadingPopup;
class ToastPopup;

/// The sort orders of the game's canvases. The board's HUD lies below them all, at 0.
struct CanvasOrder {
    static constexpr int kPanels = 10;
    static constexpr int kPopups = 20;
    static constexpr int kCover = 30;
};

/// What the scene "Game" lends to `UIManager`.
struct ToolPanels {
    /// Builds them all in the current scene.
    static ToolPanels Build();

    Handle<SceneObject> panelCanvas;
    /// Above the panels: the parent of flying rewards.
    Handle<SceneObject> popupCanvas;
    Handle<ToastPopup> toast;
    Handle<AdLoadingPopup> adLoading;
    /// Makes one flying coin.
    std::function<SceneObject&(SceneObject& parent)> gold;
};

/// A canvas for panels. Its own object carries an image that keeps the pointer from the board, switched off at first.
/// While that is on, the screen behind the panels is dark.
SceneObject& BuildPanelCanvas();

}  // namespace vialto::game
