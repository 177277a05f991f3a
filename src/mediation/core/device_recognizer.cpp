#include "mediation/core/device_recognizer.hpp"

#include <algorithm>

#include "engine/render/screen.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {

bool DefaultDeviceRecognizer::IsPadDevice() const {
    constexpr float kTabletDp = 600;
    return static_cast<int>(std::min(Screen::Size().x, Screen::Size().y)) >= Utils2::Dp2Pixels(kTabletDp);
}

}  // namespace vialto::admux
