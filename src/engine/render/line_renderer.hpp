/*
 * Holds a line's points, width and tint; the setters only store them, so a change shows at the
 * next draw.
 */
#pragma once

#include <utility>
#include <vector>

#include "base/color.hpp"
#include "base/geometry.hpp"
#include "engine/render/drawable.hpp"

namespace vialto {

/// A line of even width through points in the world.
class LineRenderer final : public Drawable {
public:
    const std::vector<Vec2>& Positions() const { return _positions; }
    // Taken by value and then moved, so handing over a temporary copies no points.
    void SetPositions(std::vector<Vec2> positions) { _positions = std::move(positions); }
    void SetWidth(float worldUnits) { _width = worldUnits; }
    void SetTint(Color tint) { _tint = tint; }

    void Draw(Painter& painter) override;

private:
    std::vector<Vec2> _positions;
    float _width = 0.1f;
    Color _tint;
};

}  // namespace vialto
