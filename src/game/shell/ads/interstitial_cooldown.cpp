/*
 * Compares the time since the last shown interstitial with a limit read from remote config at each
 * check, so a changed value counts from the next check on.
 */
#include "game/shell/ads/interstitial_cooldown.hpp"

#include <fmt/format.h>

#include "base/clock.hpp"
#include "base/text.hpp"
#include "framework/remoteconfig/remote_config.hpp"
#include "framework/runtime/n.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game {
namespace {

constexpr int64_t kDefaultSeconds = 60;

/// A missing or mistyped value must not keep the game from going on after a win.
int64_t CooldownSeconds() {
    auto* config = nimbra::N::Resolve<nimbra::IRemoteConfig>();
    if (!config) return kDefaultSeconds;
    return ParseInt64(config->GetValue("inter_cd", nimbra::RemoteSource::Firebase).StringValue())
        .value_or(kDefaultSeconds);
}

}  // namespace

bool InterstitialCooldown::IsOver() const {
    // Whole seconds, rounded down: 59,999 ms count as 59 and don't yet meet a cooldown of 60.
    const int64_t elapsed = (Clock::UnixMilliseconds() - _lastShownMilliseconds) / 1000;
    const int64_t cooldown = CooldownSeconds();
    LogUtils::AdLog(fmt::format(
        "try to trigger recent Interstitial，current interval is {} second,target interval is {}", elapsed, cooldown));
    // A stamp of 0 means none was shown since launch; the interval logged above then counts from
    // 1970.
    return _lastShownMilliseconds == 0 || elapsed >= cooldown;
}

void InterstitialCooldown::Restart() {
    _lastShownMilliseconds = Clock::UnixMilliseconds();
    LogUtils::AdLog("refresh recent Interstitial interval time");
}

}  // namespace vialto::game
