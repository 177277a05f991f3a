#include "framework/attribution/attribution_settings.hpp"

#include <fmt/format.h>

#include "framework/runtime/game_context.hpp"

namespace vialto::nimbra {
namespace {

std::string Asterisks(std::string_view secret) {
    return std::string(Utf16Length(secret), '*');
}

std::string OrUnset(std::string text) {
    return text.empty() ? "未配置" : std::move(text);
}

}  // namespace

std::string AdjustSetting::ToString() const {
    return fmt::format("AppToken: {}\n LogLevel: {}\n AdjustLogLevel: {}\n AdjustEnvironment: {}", Asterisks(AppToken),
                       ToText(LogLevel), ToText(AdjustLogLevel), ToText(AdjustEnvironment));
}

std::string AppsFlyerSetting::ToString() const {
    return fmt::format("LogLevel: {}, DevKey: {}, AppId: {}", ToText(LogLevel), OrUnset(Asterisks(DevKey)),
                       OrUnset(AppId()));
}

std::string AppsFlyerSetting::AppId() {
    return GameContext::AppId();
}

}  // namespace vialto::nimbra
