/*
 * Answers framework-wide questions from the device, the core settings and the clock; the logger is
 * built once, on first use, and shared from then on.
 */
#include "framework/runtime/n.hpp"

#include "base/clock.hpp"
#include "base/immortal.hpp"
#include "framework/runtime/core_setting.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

struct CoreLogger final : Logger {
    CoreLogger() : Logger("N_CORE", CoreSetting::LoadSettings().LogLevel) {}
};

}  // namespace

bool N::IsInnerDebug() {
    return platform::Get<platform::IDevice>().App().id.ends_with("inner");
}

const ILogger& N::Logger() {
    static const Immortal<CoreLogger> logger;
    return *logger;
}

int64_t TimeUtil::TimeMilliseconds() {
    // Rounds rather than truncates: 1.6 ms gives 2. A tie goes to the even number, so 2.5 ms gives
    // 2 as well.
    return std::chrono::round<std::chrono::milliseconds>(Clock::Now().time_since_epoch()).count();
}

}  // namespace vialto::nimbra
