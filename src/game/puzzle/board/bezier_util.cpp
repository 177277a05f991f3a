/*
 * Computes Bézier points by repeated linear blending, each degree mixing two curves of the degree
 * below. The list functions pass one of these formulas to `Sample`, which walks t along it.
 */
#include "game/puzzle/board/bezier_util.hpp"

namespace vialto::game::BezierUtil {
namespace {

// With 4 segments t is 0.25, 0.5, 0.75 and 1. A count of 0 or less gives an empty list.
template <class... Points>
std::vector<Vec2> Sample(int segmentNum, Vec2 (*curve)(float, Points...), Points... points) {
    std::vector<Vec2> samples;
    for (int i = 1; i <= segmentNum; ++i) {
        samples.push_back(curve(static_cast<float>(i) / static_cast<float>(segmentNum), points...));
    }
    return samples;
}

}  // namespace

// t isn't clamped: outside 0 to 1 the point runs on past the ends.
Vec2 CalculateLineBezierPoint(float t, Vec2 p0, Vec2 p1) {
    return (1 - t) * p0 + t * p1;
}

// For (0,0), (2,4), (4,0) at t = 0.5 the two lines give (1,2) and (3,2), and their middle is
// (2,2).
Vec2 CalculateCubicBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2) {
    return CalculateLineBezierPoint(t, CalculateLineBezierPoint(t, p0, p1), CalculateLineBezierPoint(t, p1, p2));
}

// Blends the quadratics over the first three and the last three points.
Vec2 CalculateThreePowerBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    return CalculateLineBezierPoint(t, CalculateCubicBezierPoint(t, p0, p1, p2),
                                    CalculateCubicBezierPoint(t, p1, p2, p3));
}

std::vector<Vec2> GetLineBezierList(Vec2 startPoint, Vec2 endPoint, int segmentNum) {
    return Sample(segmentNum, CalculateLineBezierPoint, startPoint, endPoint);
}

std::vector<Vec2> GetCubicBezierList(Vec2 startPoint, Vec2 controlPoint, Vec2 endPoint, int segmentNum) {
    return Sample(segmentNum, CalculateCubicBezierPoint, startPoint, controlPoint, endPoint);
}

std::vector<Vec2> GetThreePowerBezierList(Vec2 startPoint, Vec2 controlPoint1, Vec2 controlPoint2, Vec2 endPoint,
                                          int segmentNum) {
    return Sample(segmentNum, CalculateThreePowerBezierPoint, startPoint, controlPoint1, controlPoint2, endPoint);
}

}  // namespace vialto::game::BezierUtil
