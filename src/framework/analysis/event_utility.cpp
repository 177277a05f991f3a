/*
 * Checks the names and lengths of events and user properties, and throws at the first broken rule.
 * `CheckEvent` and `CheckUserProperty` return at once outside a debug package, and otherwise check
 * the name first, then the parameters or the value. The checks of single names share `CheckName`,
 * and those for events and properties add their own reserved words. They don't ask about the
 * package, so a direct call to one throws in a store package too.
 */
#include "framework/analysis/event_utility.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <re2/re2.h>

#include "base/immortal.hpp"
#include "base/text.hpp"
#include "framework/runtime/app_runtime.hpp"

namespace vialto::nimbra {
namespace {

constexpr size_t kLongestEventKey = 40;
constexpr size_t kLongestPropertyKey = 24;
// The messages about long values have 100 written into their text, so they must change along with
// this.
constexpr size_t kLongestValue = 100;

constexpr std::string_view kReservedPrefixes[] = {"firebase_", "google_", "ga_"};
// clang-format off
constexpr std::string_view kReservedEventNames[] = {
    "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure", "app_clear_data",
    "app_exception", "app_remove", "app_store_refund", "app_store_subscription_cancel",
    "app_store_subscription_convert", "app_store_subscription_renew", "app_update", "app_upgrade",
    "dynamic_link_app_open", "dynamic_link_app_update", "dynamic_link_first_open", "error", "firebase_campaign",
    "first_open", "first_visit", "in_app_purchase", "notification_dismiss", "notification_foreground",
    "notification_open", "notification_receive", "os_update", "session_start", "session_start_with_rollout",
    "user_engagement"};
// clang-format on
constexpr std::string_view kReservedPropertyKeys[] = {"first_visit_time", "first_open_time", "last_dep_link_referrer",
                                                      "user_id", "first_open_after_install"};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> pattern, Args&&... args) {
    throw std::invalid_argument("<color=#FF0000>!!!此异常必须处理!!!</color>：" +
                                fmt::format(pattern, std::forward<Args>(args)...));
}

/// `subject` says in the messages what kind of name it is.
void CheckName(std::string_view subject, std::string_view name, size_t longest) {
    // Must match the whole name: an ASCII letter first, then letters, marks and digits of any
    // script or underscores. "level_关" passes, while "关_level" and "_level" fail. Static, so the
    // pattern is compiled once.
    static const Immortal<RE2> kWellFormed(R"([a-zA-Z][\pL\p{Mn}\p{Nd}_]*)");
    if (IsBlank(name)) Fail("{} 不可为空", subject);
    // The limit itself is allowed: an event name of 40 units passes and one of 41 fails. A
    // character outside the basic plane, such as an emoji, counts as two.
    if (Utf16Length(name) > longest) Fail("{} 长度必须为[1, {}]范围内：{}", subject, longest, name);
    if (!RE2::FullMatch(name, *kWellFormed)) Fail("{} 必须以字母开头，只能是字母数字下划线组合：{}", subject, name);
    // Case counts, and so does the underscore: "ga_win" is refused, "game_win" and "GA_win" pass.
    for (const std::string_view prefix : kReservedPrefixes) {
        if (name.starts_with(prefix)) Fail("{} 为{} 保留前缀，不可以其开头：{}", prefix, subject, name);
    }
}

}  // namespace

void EventUtility::CheckEvent(std::string_view eventName, const EventParameters& parameters) {
    if (!AppRuntime::IsDebugPackage()) return;
    CheckEventName(eventName);
    for (const EventParameter& parameter : parameters) {
        CheckEventParameterKey(parameter.key);
        // Null for whole numbers and doubles, so the length limit holds for text alone.
        const auto* text = std::get_if<std::string>(&parameter.value);
        if (text && Utf16Length(*text) > kLongestValue) {
            Fail("统计事件 [{}] 的参数 [{}] 的参数值长度超过 100 了：{}", eventName, parameter.key, *text);
        }
    }
}

void EventUtility::CheckUserProperty(std::string_view key, const std::optional<std::string>& value) {
    if (!AppRuntime::IsDebugPackage()) return;
    CheckUserPropertyKey(key);
    // No value and an empty one both pass, as they are the ways to clear a property.
    if (value && Utf16Length(*value) > kLongestValue) Fail("用户属性 [{}] 的值长度超过 100 了：{}", key, *value);
}

void EventUtility::CheckEventName(std::string_view name) {
    CheckName("统计事件 eventName", name, kLongestEventKey);
    // Compares whole names, so "error" is refused and "error_1" passes.
    if (std::ranges::count(kReservedEventNames, name) > 0)
        Fail("{} 为统计事件 eventName 保留字，不可作为事件名使用", name);
}

void EventUtility::CheckEventParameterKey(std::string_view key) {
    CheckName("统计事件 EventParameter.Key", key, kLongestEventKey);
}

void EventUtility::CheckUserPropertyKey(std::string_view key) {
    CheckName("用户属性 UserProperty.Key", key, kLongestPropertyKey);
    if (std::ranges::count(kReservedPropertyKeys, key) > 0) {
        Fail("{} 为用户属性 UserProperty.Key 保留字，不可作为属性名使用", key);
    }
}

}  // namespace vialto::nimbra
