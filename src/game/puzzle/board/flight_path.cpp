/*
 * Shapes the arc between two hover points: the tuned offsets are widened by the straight distance,
 * a control point is set for each end, and `BezierUtil` turns the four points into a curve.
 */
#include "game/puzzle/board/flight_path.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/data/log_utils.hpp"
#include "game/puzzle/board/bezier_util.hpp"

namespace vialto::game {
namespace {

/// Closer than this, two tubes are level with each other.
constexpr float kLevel = 1e-4f;

std::string PointText(Vec2 point) {
    return fmt::format("({:.2f}, {:.2f})", point.x, point.y);
}

// Works on a copy, so the tuning itself stays as it is: at distance 5 and a `verOffsetIncrement`
// of 0.1, each vertical offset grows by 0.5 for this flight.
FlightTuning WidenedFor(float distance, FlightTuning shape) {
    if (!shape.useOffsetIncrement) return shape;
    const float rise = distance * shape.verOffsetIncrement;
    shape.verticalOffset += rise;
    shape.control1VerOffset += rise;
    shape.control2VerOffset += rise;
    shape.control2HorOffset += distance * shape.horOffsetIncrement;
    return shape;
}

/// The control points at the start and at the end.
std::pair<Vec2, Vec2> ControlPoints(Vec2 start, Vec2 end, const FlightTuning& shape) {
    const Vec2 gap = start - end;
    LogUtils::GameLog(fmt::format("两瓶位置为：Start-{}，End-{}", PointText(start), PointText(end)));
    LogUtils::GameLog(fmt::format("交换的两瓶水平差为{},高度差为{}", gap.x, gap.y));
    if (std::abs(gap.y) < kLevel) {
        LogUtils::GameLog("当前两瓶在同一行");
        return {start + Vec2(0, shape.verticalOffset), end + Vec2(0, shape.verticalOffset)};
    }

    LogUtils::GameLog("当前两瓶不在同一行");
    if (std::abs(gap.x) < kLevel) LogUtils::GameLog("当前两瓶处于同一列");
    // Held to the gap between the tubes, so that the control point never leans past the other
    // tube.
    const float lean = std::clamp(shape.control2HorOffset, 0.0f, std::abs(gap.x));
    LogUtils::GameLog(fmt::format("出发点{}，终止点{}", PointText(start), PointText(end)));
    LogUtils::GameLog(fmt::format("水平偏移量为{}", lean));

    const Vec2 overHigher(0, shape.control1VerOffset);
    // `gap` is start minus end, so its sign leads from the end towards the start. With start (3,
    // 2), end (1, 0) and a lean of 0.5, the end's control point lies at x 1.5. Only the lower
    // point's control leans; the higher one's keeps its x.
    const float towardsStart = std::copysign(lean, gap.x);
    if (gap.y > 0) return {start + overHigher, end + Vec2(towardsStart, shape.control2VerOffset)};
    return {start + Vec2(-towardsStart, shape.control2VerOffset), end + overHigher};
}

}  // namespace

std::vector<Vec2> FlightCurve(Vec2 start, Vec2 end, const FlightTuning& tuning) {
    const auto [first, second] = ControlPoints(start, end, WidenedFor(glm::distance(start, end), tuning));
    return BezierUtil::GetThreePowerBezierList(start, first, second, end, tuning.segmentCount);
}

}  // namespace vialto::game
