#pragma once

#include "base/geometry.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto {

class Painter;

/// Something that a canvas draws.
class Visual : public UiComponent {
public:
    /// `toScreen` maps the object's space to screen pixels; `alpha` is that of the groups above it.
    virtual void Paint(Painter& painter, const Affine& toScreen, float alpha) = 0;

    /// Whether its rectangle keeps the pointer from what lies behind, however transparent it is.
    virtual bool BlocksPointer() const { return false; }

    /// Whether nothing behind its rectangle can be seen.
    virtual bool IsOpaque() const { return false; }

    /// Whether it paints every pixel of its rectangle with no trace of what is behind: stricter than `IsOpaque`.
    virtual bool PaintsSolidly() const { return false; }

protected:
    void OnEnable() override { Box(); }
};

}  // namespace vialto
