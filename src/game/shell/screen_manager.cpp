/*
 * Converts between screen pixels, density-independent points and canvas units, measured against a
 * 1080 by 1920 design. The screen size is read again at each call, so nothing here goes stale when
 * the window changes.
 */
#include "game/shell/screen_manager.hpp"

#include <cmath>

#include "base/format.hpp"
#include "engine/render/screen.hpp"
#include "game/data/log_utils.hpp"
#include "mediation/api/zenit_mediation.hpp"

namespace vialto::game {
namespace {

constexpr float kDpPerInch = 160;
constexpr float kPhoneBannerDp = 60;
constexpr float kTabletBannerDp = 100;

}  // namespace

Dimensions ScreenManager::ActualDimensions() {
    Dimensions actual = DesignDimensions;
    actual.ScreenWidth = Screen::Size().x;
    actual.ScreenHeight = Screen::Size().y;
    return actual;
}

bool ScreenManager::IsTablet() {
    return admux::ZenitMediation::Instance().IsPadDevice();
}

float ScreenManager::CameraSize() {
    // The design width is 10.8 units, so half is 5.4. A 1080 by 1920 screen gives 5.4 / 0.5625 =
    // 9.6, and a taller 1080 by 2400 one gives 12.
    return DesignDimensions.ScreenWidth / kPixelsPerUnit / 2 / ActualRatio();
}

float ScreenManager::Dp2CanvasDimension(float dp) {
    // Adding 0.5 before cutting rounds to whole pixels: 60 dp at 420 dpi is 157.5, hence 158.
    return Dp2Px(std::trunc(dp * Screen::Dpi() / kDpPerInch + 0.5f));
}

float ScreenManager::Dp2Px(float px) {
    const Dimensions actual = ActualDimensions();
    // Tablets scale by height, phones by width.
    return IsTablet() ? DesignDimensions.ScreenHeight * px / actual.ScreenHeight
                      : DesignDimensions.ScreenWidth * px / actual.ScreenWidth;
}

float ScreenManager::GetBannerHeight() {
    return Dp2CanvasDimension(IsTablet() ? kTabletBannerDp : kPhoneBannerDp);
}

void ScreenManager::LogMetrics() {
    const Vec2 size = Screen::Size();
    const Vec2 safe = Screen::SafeArea().Size();
    LogUtils::LayoutLog(
        FormatPattern("screen init，\nscreen size is <{0}, {1}>\nsafe size is <{2}, {3}>\n"
                      "design ratio is {4}\nactual ratio is {5}\ncamera size is {6}",
                      size.x, size.y, safe.x, safe.y, DesignRatio(), ActualRatio(), CameraSize()));
}

}  // namespace vialto::game
