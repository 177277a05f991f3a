#include "engine/ui/ui_tree.hpp"

#include <algorithm>

#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/ui/pointer_target.hpp"
#include "engine/ui/visual.hpp"

namespace vialto {
namespace {

void Append(SceneObject& object, UiNode node, std::vector<UiNode>& nodes) {
    if (!object.IsActive()) return;
    node.object = &object;
    node.rect = object.Get<UiRect>();
    node.toScreen = node.toScreen * object.LocalToParent();
    if (const auto* group = object.Get<CanvasGroup>()) {
        node.alpha *= group->Alpha();
        node.reachable &= group->BlocksPointer();
    }
    nodes.push_back(node);
    if (object.Get<ClipArea>()) node.clip = node.VisibleBounds();
    for (SceneObject* child : object.Children()) Append(*child, node, nodes);
}

void AppendCanvas(const Canvas& canvas, std::vector<UiNode>& nodes) {
    SceneObject& root = canvas.Object();
    const UiNode screen{.toScreen = root.Parent() ? root.Parent()->LocalToWorld() : Affine{},
                        .clip = {{0, 0}, Screen::Size()},
                        .reachable = !FrameLoop::IsPaused() || root.RunsWhilePaused()};
    Append(root, screen, nodes);
}

bool StopsPointer(const Component* component) {
    const auto* visual = dynamic_cast<const Visual*>(component);
    return component->IsEnabled() &&
           (visual ? visual->BlocksPointer() : !!dynamic_cast<const PointerTarget*>(component));
}

}  // namespace

Rect UiNode::VisibleBounds() const {
    return rect ? toScreen.Apply(rect->Bounds()).Intersection(clip) : Rect{};
}

bool UiNode::Contains(Vec2 screenPoint) const {
    const Rect visible = VisibleBounds();
    return !visible.IsEmpty() && visible.Contains(screenPoint) &&
           rect->Bounds().Contains(toScreen.Inverse().Apply(screenPoint));
}

std::vector<UiNode> FlattenUi(const Canvas& canvas) {
    std::vector<UiNode> nodes;
    AppendCanvas(canvas, nodes);
    return nodes;
}

std::vector<UiNode> FlattenUi() {
    std::vector<UiNode> nodes;
    for (const Canvas* canvas : Canvas::All()) AppendCanvas(*canvas, nodes);
    return nodes;
}

SceneObject* RaycastNodes(std::span<const UiNode> nodes, Vec2 point) {
    const auto hit = std::find_if(nodes.rbegin(), nodes.rend(), [&](const UiNode& node) {
        return node.reachable && node.Contains(point) && std::ranges::any_of(node.object->Components(), StopsPointer);
    });
    return hit == nodes.rend() ? nullptr : hit->object;
}

}  // namespace vialto
