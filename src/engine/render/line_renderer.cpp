/*
 * Widens a line's points into a strip of triangles, in world units, and maps its corners through
 * the main camera's view.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"

namespace vialto {

void LineRenderer::Draw(Painter& painter) {
    const Affine view = Camera::MainView();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < _positions.size(); ++i) {
        // From the point before to the point after, an end standing in for its missing neighbour:
        // in (0,0), (1,0), (2,0) the middle gets (2,0).
        const Vec2 along = _positions[std::min(i + 1, _positions.size() - 1)] - _positions[i > 0 ? i - 1 : 0];
        // A zero vector can't be normalised.
        if (along == Vec2{0, 0}) continue;
        const Vec2 across = glm::normalize(Vec2{-along.y, along.x}) * (_width / 2);
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({view.Apply(_positions[i] + across), {0, 0}, _tint});
        vertices.push_back({view.Apply(_positions[i] - across), {0, 0}, _tint});
        // Joins this pair to the last one kept: with first at 2, triangles 0 1 2 and 1 3 2.
        if (first > 0) indices.insert(indices.end(), {first - 2, first - 1, first, first - 1, first + 1, first});
    }
    painter.DrawTriangles(nullptr, vertices, indices);
}

}  // namespace vialto
