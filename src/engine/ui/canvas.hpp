#pragma once

#include <string>
#include <vector>

#include "engine/render/drawable.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto {

struct UiNode;

/// The root of a tree of UI objects. It covers the screen, scaled so that the whole design size fits, and is drawn
/// over the sprites: parents before children, siblings in order. Canvases don't nest.
///
/// While the game is paused, only a canvas whose object runs while paused takes input.
class Canvas final : public Drawable {
public:
    /// A new top object with a canvas.
    static Canvas& Create(std::string name, int sortOrder = 0);

    /// The active canvases, from back to front.
    static std::vector<Canvas*> All();

    /// Higher orders are drawn later, and get the pointer first.
    explicit Canvas(int sortOrder = 0, SortingLayer layer = SortingLayer::UI);
    ~Canvas() override;

    UiRect& Box() const { return Object().GetOrAdd<UiRect>(); }

    /// The size that must fit on the screen; at first the design size.
    void SetReferenceSize(Vec2 size);

    void Draw(Painter& painter) override;
    bool CoversScreen() override;

protected:
    void OnCreate() override;

private:
    void FitScreen();

    Vec2 _referenceSize;
    /// What `CoversScreen` read for the `Draw` that follows it, and where drawing may start.
    std::vector<UiNode> _nodes;
    size_t _firstShown = 0;
    bool _read = false;
};

/// Fades an object and all below it, and takes them out of the pointer's reach.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    /// Off, buttons below it don't answer, though they still stop the pointer.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    /// Off, the pointer passes through to whatever lies behind.
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksPointer = true;
};

/// Nothing below it is drawn or touched outside its rectangle.
class ClipArea final : public UiComponent {};

/// Keeps its rectangle on the part of the screen that no notch or system bar covers. Its parent must cover the screen.
class SafeArea final : public UiComponent {
protected:
    void OnCreate() override;

private:
    void FitScreen();
};

}  // namespace vialto
