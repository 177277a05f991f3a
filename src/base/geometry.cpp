/*
 * Builds, applies and inverts plane mappings held as two axis columns and an origin.
 */
#include "base/geometry.hpp"

#include <cmath>

namespace vialto {

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    // Without a turn the off-diagonal terms are exactly 0.
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, position};
}

Rect Affine::Apply(const Rect& rect) const {
    const Rect diagonal = Rect::Spanning(Apply(rect.min), Apply(rect.max));
    // Under a turn all four corners count: a unit square turned by 45 degrees maps its own
    // diagonal to a line of no width.
    return diagonal.Union(Rect::Spanning(Apply(Vec2(rect.min.x, rect.max.y)), Apply(Vec2(rect.max.x, rect.min.y))));
}

Affine Affine::Inverse() const {
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    Affine inverse;
    // Also refuses subnormal, infinite and NaN determinants, which leaves the identity axes.
    if (std::isnormal(determinant)) {
        inverse.xAxis = Vec2(yAxis.y, -xAxis.y) / determinant;
        inverse.yAxis = Vec2(-yAxis.x, xAxis.x) / determinant;
    }
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
}

}  // namespace vialto
