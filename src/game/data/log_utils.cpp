/*
 * Formats log lines for the categories, splits long ones, and steps through the log states. The
 * state is held in memory, so each launch starts at `Normal`.
 */
#include "game/data/log_utils.hpp"

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "framework/runtime/app_runtime.hpp"

namespace vialto::game::LogUtils {
namespace {

LogState logState = LogState::Normal;

void InternalLog(std::string_view type, std::string_view content, std::string_view tag) {
    const std::string label = tag.empty() ? "" : fmt::format("<{}>", tag);
    if (Utf16Length(content) <= kMaxLogLength) {
        Log::Info(fmt::format("[{}]{}{}", type, label, content));
        return;
    }
    // Measures in UTF-16 units but advances by the bytes of each part. A content of 7000 units
    // gives parts of 3072, 3072 and 856 if no character straddles a cut.
    for (int number = 1; !content.empty(); ++number) {
        const std::string_view part = TruncateUtf16(content, kMaxLogLength);
        Log::Info(fmt::format("[{}]Part{}:{}{}", type, number, label, part));
        content.remove_prefix(part.size());
    }
}

}  // namespace

void Category::operator()(std::string_view content, std::string_view tag) const {
    // The package is checked here, after the caller has already built its message.
    if (nimbra::AppRuntime::IsDebugPackage()) InternalLog(name, fmt::format("{}{}", lead, content), tag);
}

void LogWarning(std::string_view content, std::string_view tag) {
    Log::Warning(fmt::format("[Warning]<{}>: {}", tag, content));
}

LogState State() {
    return logState;
}

std::string SwitchLogState() {
    // Steps by numeric value and wraps after `FullTrace`, so that must remain the last enumerator.
    logState = logState == LogState::FullTrace ? LogState::Normal : LogState(static_cast<int>(logState) + 1);
    Log::SetEnabled(logState != LogState::Close);
    return EnumName(logState);
}

}  // namespace vialto::game::LogUtils
