#pragma once

#include <vector>

#include "base/geometry.hpp"

/// Bézier curves. A list holds `segmentNum` points at even steps of t: never the start, always the end.
namespace vialto::game::BezierUtil {

Vec2 CalculateLineBezierPoint(float t, Vec2 p0, Vec2 p1);
/// The quadratic curve, despite its name.
Vec2 CalculateCubicBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2);
Vec2 CalculateThreePowerBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);

std::vector<Vec2> GetLineBezierList(Vec2 startPoint, Vec2 endPoint, int segmentNum);
std::vector<Vec2> GetCubicBezierList(Vec2 startPoint, Vec2 controlPoint, Vec2 endPoint, int segmentNum);
std::vector<Vec2> GetThreePowerBezierList(Vec2 startPoint, Vec2 controlPoint1, Vec2 controlPoint2, Vec2 endPoint,
                                          int segmentNum);

}  // namespace vialto::game::BezierUtil
