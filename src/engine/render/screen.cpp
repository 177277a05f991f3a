/*
 * Holds the one set of metrics that the getters read, at the design size until the first `Set`.
 */
#include "engine/render/screen.hpp"

#include <algorithm>

#include "base/immortal.hpp"

namespace vialto {
namespace {

constinit ScreenMetrics current;

}  // namespace

Vec2 Screen::Size() {
    return current.size;
}

Rect Screen::SafeArea() {
    return current.safeArea;
}

float Screen::Dpi() {
    return current.dpi;
}

float Screen::DesignScale() {
    // The tighter axis decides: 1080 by 2400 gives min(1, 1.25) = 1.
    return std::min(current.size.x / kDesignSize.x, current.size.y / kDesignSize.y);
}

void Screen::Set(const ScreenMetrics& metrics) {
    current = metrics;
    // Raised after the store, so listeners read the new metrics.
    Changed().Raise();
}

Event<>& Screen::Changed() {
    static Immortal<Event<>> changed;
    return *changed;
}

}  // namespace vialto
