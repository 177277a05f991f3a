// One reading of the scene tree that drawing, raycasts and the survey share. Internal to engine/ui.
#pragma once

#include <span>
#include <vector>

#include "engine/ui/canvas.hpp"

namespace vialto {

/// An active object on a canvas, with what it inherits from those above it.
struct UiNode {
    SceneObject* object = nullptr;
    /// Null for an object that is only a transform.
    const UiRect* rect = nullptr;
    Affine toScreen;
    /// In screen pixels.
    Rect clip;
    float alpha = 1;
    bool reachable = true;

    /// The part of its rectangle that isn't clipped away, in screen pixels.
    Rect VisibleBounds() const;
    bool Contains(Vec2 screenPoint) const;
};

/// The nodes of one canvas, or of all, from back to front.
std::vector<UiNode> FlattenUi(const Canvas& canvas);
std::vector<UiNode> FlattenUi();

/// The frontmost of `nodes` that stops the pointer at `point`, or null.
SceneObject* RaycastNodes(std::span<const UiNode> nodes, Vec2 point);

}  // namespace vialto
