/*
 * Remembers the newest camera in one shared handle and maps world units to screen pixels, with a
 * view around the origin as fallback.
 */
#include "engine/render/camera.hpp"

#include "base/immortal.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {
namespace {

Handle<Camera>& Newest() {
    static Immortal<Handle<Camera>> camera;
    return *camera;
}

Affine CentredOn(Vec2 point, float pixelsPerUnit) {
    return {{pixelsPerUnit, 0}, {0, pixelsPerUnit}, Screen::Size() / 2.0f - point * pixelsPerUnit};
}

}  // namespace

Camera* Camera::Main() {
    return Newest().Get();
}

Affine Camera::MainView() {
    const Camera* camera = Main();
    return camera ? camera->View() : CentredOn({0, 0}, kPixelsPerUnit * Screen::DesignScale());
}

Affine Camera::View() const {
    // At size 9.6, a screen 1920 pixels high gets 1920 / 19.2 = 100 pixels a unit.
    return CentredOn(Object().Position(), Screen::Size().y / (2 * _orthographicSize));
}

void Camera::OnCreate() {
    Newest() = *this;
}

}  // namespace vialto
