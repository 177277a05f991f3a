#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"

namespace vialto {

class Painter;

/// Back to front.
enum class SortingLayer { Background, Default, Entity, Effect, UI, Overlay };

/// A component that paints: a sprite in the world, or a whole canvas. Those that are active and enabled are drawn by
/// layer, then by order, then oldest first.
class Drawable : public Component {
public:
    SortingLayer Layer() const { return _layer; }
    int SortingOrder() const { return _order; }
    void SetLayer(SortingLayer layer);
    void SetSortingOrder(int order);

    /// Whether this is drawn after `other`, and so over it.
    bool IsInFrontOf(const Drawable& other) const;

    /// Only called when a frame is really drawn, so nothing but the picture may depend on it. It must not make, destroy
    /// or reorder drawables.
    virtual void Draw(Painter& painter) = 0;

    /// Whether what it draws now hides the whole screen, so that nothing behind it need be drawn. Asked only of the
    /// active and enabled, in the frame and just before they are drawn.
    virtual bool CoversScreen() { return false; }

    /// Every drawable, shown or not, back to front.
    static const std::vector<Drawable*>& All();

protected:
    explicit Drawable(SortingLayer layer = SortingLayer::Default, int order = 0);
    ~Drawable() override;

private:
    SortingLayer _layer;
    int _order;
    int64_t _serial;
};

}  // namespace vialto
