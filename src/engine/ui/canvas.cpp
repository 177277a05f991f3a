/*
 * Fits a tree of UI objects to the screen and paints it from a flattened list of nodes, in list
 * order. `CoversScreen` builds that list and notes the frontmost node that hides everything before
 * it; the next `Draw` uses both once, or flattens the tree itself if no list is waiting. A change
 * to the tree between the two calls isn't seen by that `Draw`.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <utility>

#include "engine/render/painter.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_tree.hpp"
#include "engine/ui/visual.hpp"

namespace vialto {

Canvas& Canvas::Create(std::string name, int sortOrder) {
    return SceneObject::Create(std::move(name)).Add<Canvas>(sortOrder);
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> canvases;
    for (Drawable* drawable : Drawable::All()) {
        auto* canvas = dynamic_cast<Canvas*>(drawable);
        if (canvas && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    }
    return canvases;
}

Canvas::Canvas(int sortOrder, SortingLayer layer) : Drawable(layer, sortOrder), _referenceSize(kDesignSize) {}

void Canvas::OnCreate() {
    UiInput::Start();
    Screen::Changed().Subscribe(*this, [this] { FitScreen(); });
    FitScreen();
}

void Canvas::SetReferenceSize(Vec2 size) {
    _referenceSize = size;
    FitScreen();
}

void Canvas::FitScreen() {
    // At least 1 each way, so that a screen without a size can't make the scale 0 and the box
    // infinite.
    const Vec2 screen = glm::max(Screen::Size(), 1.0f);
    // The smaller ratio lets the whole reference size fit, and the box takes up what is left over.
    // A screen of 540 by 1200 with a reference of 1080 by 1920 gives min(0.5, 0.625) = 0.5 and a
    // box of 1080 by 2400.
    const float scale = std::min(screen.x / _referenceSize.x, screen.y / _referenceSize.y);
    Object().SetLocalScale(scale);
    Object().SetLocalPosition(screen / 2.0f);
    Box().SetSize(screen / scale);
}

Canvas::~Canvas() = default;

bool Canvas::CoversScreen() {
    _nodes = FlattenUi(*this);
    _read = true;
    _firstShown = 0;
    const Rect screen{{0, 0}, Screen::Size()};
    // From front to back, so that the first hit lets `Draw` put the most nodes under cover.
    for (size_t index = _nodes.size(); index-- > 0;) {
        const UiNode& node = _nodes[index];
        // The bounds of a tilted picture include corners that it doesn't paint, so only an
        // unturned one counts as a cover.
        const bool upright = node.toScreen.xAxis.y == 0 && node.toScreen.yAxis.x == 0;
        const Rect shown = node.VisibleBounds();
        const bool covers = glm::all(glm::lessThanEqual(shown.min, screen.min)) &&
                            glm::all(glm::greaterThanEqual(shown.max, screen.max));
        if (node.alpha < 1 || !upright || !covers) continue;
        const bool solid = std::ranges::any_of(node.object->Components(), [](Component* component) {
            const auto* visual = dynamic_cast<const Visual*>(component);
            return visual && visual->IsEnabled() && visual->PaintsSolidly();
        });
        if (solid) {
            _firstShown = index;
            return true;
        }
    }
    return false;
}

void Canvas::Draw(Painter& painter) {
    // The flag is cleared as it is read, so a `Draw` without a new `CoversScreen` never paints an
    // old list.
    if (!std::exchange(_read, false)) {
        _nodes = FlattenUi(*this);
        _firstShown = 0;
    }
    const auto paint = [&](size_t from, size_t to) {
        for (size_t index = from; index < to; ++index) {
            const UiNode& node = _nodes[index];
            if (node.alpha <= 0 || node.clip.IsEmpty()) continue;
            // A clip as large as the screen cuts nothing away, so it isn't pushed.
            const bool clipped = node.clip != Rect{{0, 0}, Screen::Size()};
            if (clipped) painter.PushClip(node.clip);
            for (Component* component : node.object->Components()) {
                auto* visual = dynamic_cast<Visual*>(component);
                if (visual && visual->IsEnabled()) visual->Paint(painter, node.toScreen, node.alpha);
            }
            if (clipped) painter.PopClip();
        }
    };
    // What one of its own pictures covers is kept for when that leaves.
    if (_firstShown > 0) painter.DrawUnderCover([&] { paint(0, _firstShown); });
    paint(_firstShown, _nodes.size());
}

void SafeArea::OnCreate() {
    Screen::Changed().Subscribe(*this, [this] { FitScreen(); });
    FitScreen();
}

void SafeArea::FitScreen() {
    const Vec2 screen = glm::max(Screen::Size(), 1.0f);
    Box().Stretch();
    // Anchors are shares of the parent: a safe area that ends at 2280 on a screen 2400 high gives
    // an upper anchor of 0.95.
    Box().SetAnchors(Screen::SafeArea().min / screen, Screen::SafeArea().max / screen);
}

}  // namespace vialto
