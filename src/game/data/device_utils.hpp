// Small helpers that touch the phone. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "framework/vibrate/vibration.hpp"

namespace vialto::game {

namespace VibrateUtil {

/// Seconds and strength, as the log reports them. They repeat the haptics package's level 0, which is what is played.
inline float VibrateTime = 0.05f;
inline int VibrateAmplitude = 130;

/// One short vibration, unless the player has switched them off.
void VibrateOneShot();
void StopVibrate();
void Haptic(nimbra::Vibrator::HapticMode mode);

}  // namespace VibrateUtil

namespace ExternalUtil {

/// Opens a mail to the address in `SupportSettings`, with the facts about the app and the phone that support needs.
void OnFeedback(int level, std::string_view subject);
void OnOpenEmail(std::string_view email, std::string_view subject, std::string_view body);
/// When no app can open `url`, its address goes on the clipboard, the player is told that it was copied, and
/// `NoAppEvent` is raised.
void OnOpenUrl(const std::string& url);
/// How the player is shown the text that says an address was copied. Until it is set, nothing is shown.
void SetNoAppNotice(std::function<void(const std::string& text)> notice);
/// Raised once an address that no app opened has been copied, on the main thread: the player stays in the game.
Event<>& NoAppEvent();
/// What of `url` a player can paste: the mail address of a mail, or else the whole address.
std::string AddressToCopy(const std::string& url);

}  // namespace ExternalUtil

namespace TimeUtil {

int64_t NowToUnixTimeMilliseconds();
/// Throws `std::invalid_argument` for a text that is not a 64-bit integer.
int64_t StringToUnixTimeMilliseconds(std::string_view timeStamp);

}  // namespace TimeUtil
}  // namespace vialto::game
