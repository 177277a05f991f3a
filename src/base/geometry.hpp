#pragma once

#include <glm/glm.hpp>

namespace vialto {

using Vec2 = glm::vec2;

/// An upright rectangle, by its lowest and highest corner.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect FromSize(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
    static Rect FromCenter(Vec2 center, Vec2 size) { return {center - size / 2.0f, center + size / 2.0f}; }
    /// The rectangle between any two opposite corners.
    static Rect Spanning(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.0f; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }

    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Rect Grown(Vec2 margin) const { return {min - margin, max + margin}; }

    bool operator==(const Rect&) const = default;
};

/// A mapping of the plane that moves, turns and scales. `(a * b).Apply(p)` applies `b` first.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    /// Scales, then turns anticlockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    Vec2 Apply(Vec2 point) const { return ApplyToVector(point) + origin; }
    Vec2 ApplyToVector(Vec2 vector) const {
        return {xAxis.x * vector.x + yAxis.x * vector.y, xAxis.y * vector.x + yAxis.y * vector.y};
    }
    /// The upright bounds of the mapped rectangle.
    Rect Apply(const Rect& rect) const;

    /// A mapping that has collapsed the plane has no inverse; its stand-in only undoes the move.
    Affine Inverse() const;

    Affine operator*(const Affine& first) const {
        return {ApplyToVector(first.xAxis), ApplyToVector(first.yAxis), Apply(first.origin)};
    }
};

}  // namespace vialto
