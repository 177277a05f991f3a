#pragma once

#include <memory>

#include "base/geometry.hpp"
#include "base/subscription.hpp"
#include "engine/render/drawable.hpp"

namespace vialto {

struct GuiContext;
struct UiSurvey;

/// Runs an immediate-mode GUI (see gui.hpp) once a frame, and paints it. Its windows take the pointer from the world
/// and from the canvases behind it; canvases in front of it get the pointer first.
class ImmediateGui : public Drawable {
public:
    ~ImmediateGui() override;

    void Draw(Painter& painter) override;

protected:
    /// Throws if no font can be read.
    ImmediateGui(SortingLayer layer, int order);

    /// Puts the canvas's top left corner `offset` pixels right of and below the screen's, with `scale` pixels a unit.
    void SetCanvas(Vec2 offset, float scale);

    virtual void OnGuiPass() = 0;
    /// Whether it takes the pointer all over the screen, not only over its windows.
    virtual bool InterceptsPointer() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFrame() final;
    void FeedInput();
    bool IsBehindCanvasAt(Vec2 point) const;
    bool Covers(Vec2 point) const;
    void AddTo(UiSurvey& survey) const;

    std::unique_ptr<GuiContext> _context;
    /// The press under way began where the pointer was this GUI's.
    bool _ownsPress = false;
    Subscription _claim;
    Subscription _surveyed;
};

}  // namespace vialto
