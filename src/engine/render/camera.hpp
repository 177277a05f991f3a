#pragma once

#include "base/color.hpp"
#include "base/geometry.hpp"
#include "engine/scene/component.hpp"

namespace vialto {

/// Design pixels per world unit.
inline constexpr float kPixelsPerUnit = 100;

/// An orthographic view of the world, centred on its object. The newest camera is the one that the world is seen
/// through.
class Camera final : public Component {
public:
    /// Null in a scene without a camera.
    static Camera* Main();

    /// From the world to screen pixels. Without a camera the design size is fitted on the screen, around the origin.
    static Affine MainView();

    /// Half the height that it shows, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    Affine View() const;
    Vec2 WorldToScreenPoint(Vec2 point) const { return View().Apply(point); }
    Vec2 ScreenToWorldPoint(Vec2 point) const { return View().Inverse().Apply(point); }

private:
    void OnCreate() override;

    float _orthographicSize = 9.6f;
    Color _background = Color::Black();
};

}  // namespace vialto
