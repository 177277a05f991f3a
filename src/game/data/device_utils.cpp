/*
 * Plays vibrations through the haptics package and supplies times in Unix milliseconds, logging
 * most of what it does. The package is looked up at each use and may be absent, in which case
 * nothing vibrates.
 */
#include "game/data/device_utils.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "base/clock.hpp"
#include "base/format.hpp"
#include "base/text.hpp"
#include "framework/runtime/game_context.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game {
namespace {

nimbra::IVibration* GetVibration() {
    return nimbra::GameContext::Resolve<nimbra::IVibration>();
}

}  // namespace

void VibrateUtil::VibrateOneShot() {
    if (!GameArchive::Instance().SettingConfig().VibrateEnable() || !GetVibration()) return;
    GetVibration()->VibrateCustomLevel(0);
    // Reports 50 and 130 with the default values, whatever the device answered.
    LogUtils::ToolLog(fmt::format("调用了安卓振动，时长为【{}】，振幅为【{}】", static_cast<int>(VibrateTime * 1000),
                                  VibrateAmplitude));
}

void VibrateUtil::StopVibrate() {
    if (GetVibration()) GetVibration()->Cancel();
}

void VibrateUtil::Haptic(nimbra::Vibrator::HapticMode mode) {
    // Without the package `played` is false, so the log can't tell that case from a device that
    // refused.
    const bool played = GetVibration() && GetVibration()->Haptic(mode);
    LogUtils::ToolLog("触摸反馈调用成功:" + ToText(played));
}

int64_t TimeUtil::NowToUnixTimeMilliseconds() {
    LogUtils::ApplicationLog("get utc now is " + FormatTime(Clock::Now(), "yyyy-MM-dd HH:mm:ss"));
    return Clock::UnixMilliseconds();
}

int64_t TimeUtil::StringToUnixTimeMilliseconds(std::string_view timeStamp) {
    // Only the number is checked, not its unit: "1700000000000" comes back as that number, and a
    // count of seconds would come back unchanged too.
    const std::optional<int64_t> milliseconds = ParseInt64(timeStamp);
    if (!milliseconds) throw std::invalid_argument("parse time stamp error");
    return *milliseconds;
}

}  // namespace vialto::game
