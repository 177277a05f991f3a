/*
 * Redraws a cubic Bézier curve through a `LineRenderer` in each frame, from the current positions
 * of four scene objects. All four handles must be set, as they are used unchecked.
 */
#pragma once

#include <array>
#include <utility>

#include "engine/render/line_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/puzzle/board/bezier_util.hpp"

namespace vialto::game {

/// An aid for shaping flights: draws the curve of four objects (start, two controls, end) as they move.
class BezierDemo final : public Component {
public:
    explicit BezierDemo(std::array<Handle<SceneObject>, 4> controlPoints, SortingLayer layer = SortingLayer::Effect)
        : _controlPoints(std::move(controlPoints)), _layer(layer) {}

private:
    static constexpr int kSegmentNum = 50;

    void OnBegin() override {
        // Takes over a line renderer that is already on the object.
        _lineRenderer = Object().GetOrAdd<LineRenderer>();
        _lineRenderer->SetLayer(_layer);
    }

    void OnFrame() override {
        const auto& [start, first, second, end] = _controlPoints;
        // The list leaves out the start, so the line begins at t = 1/50, slightly away from the
        // first object, and ends exactly on the last.
        _lineRenderer->SetPositions(BezierUtil::GetThreePowerBezierList(
            start->Position(), first->Position(), second->Position(), end->Position(), kSegmentNum));
    }

    std::array<Handle<SceneObject>, 4> _controlPoints;
    SortingLayer _layer;
    Handle<LineRenderer> _lineRenderer;
};

}  // namespace vialto::game
