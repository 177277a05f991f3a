#pragma once

#include <functional>

#include "base/geometry.hpp"
#include "base/subscription.hpp"

namespace vialto {

class SceneObject;

/// Hands the pointer to the canvases, in the `Input` phase of every frame.
class UiInput {
public:
    /// Whether a tap where the pointer is now belongs to the UI rather than to the world behind it.
    static bool IsPointerOverUi();

    /// The frontmost object that stops the pointer at a point of the screen, or null.
    static SceneObject* Raycast(Vec2 point);

    /// For a GUI that is drawn over all canvases: wherever `covers` says so, the pointer is over UI and no canvas
    /// gets it.
    static Subscription Claim(std::function<bool(Vec2 point)> covers);
    static bool IsClaimed(Vec2 point);

    /// For `Canvas`: joins the frame loop, once.
    static void Start();
};

}  // namespace vialto
