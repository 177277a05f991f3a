/*
 * Keeps the result of the last filtering and uses `_current` to tell whether it still holds. A new
 * line in the cache only empties `_current`; the next `Refresh` does the filtering, so many lines
 * between two refreshes cost one pass.
 */
#include "debugconsole/models/log_list.hpp"

#include <fmt/format.h>

#include "base/text.hpp"
#include "platform/clipboard.hpp"
#include "platform/services.hpp"

namespace vialto::console {

void LogList::Start() {
    LogCache::Initialized();
    _dataChanged = LogCache::DataChanged().Subscribe([this] { _current.reset(); });
}

void LogList::Stop() {
    _dataChanged.Reset();
    _entries.clear();
    _current.reset();
}

bool LogList::Refresh(const LogFilter& filter) {
    // An empty `_current` equals no filter, so the first call and the first one after a change go
    // on.
    if (_current == filter) return false;
    _current = filter;
    _entries = LogCache::GetLogEntries(filter);
    const std::optional<std::string> error = filter.PatternError();
    _problem = error ? "正则表达式无效:" + *error : "";
    return true;
}

void LogList::Clear() {
    LogCache::Clear();
    _entries.clear();
    // Forces the next `Refresh` to filter again even if the filter is the same.
    _current.reset();
}

std::string LogList::RowText(const LogEntry& entry) {
    // Cutting comes before the replacement, so a huge message is not searched to its end for line
    // breaks.
    constexpr size_t kMoreThanARowShows = 160;
    return fmt::format("[{}]{} {}:{}", entry.datetime, LogLevelExtension::Mark(entry.level), entry.tag,
                       ReplaceAll(TruncateUtf16(entry.message, kMoreThanARowShows), "\n", " "));
}

void LogList::CopyToClipboard(const LogEntry& entry, std::string_view separator) {
    platform::Get<platform::IClipboard>().SetText(
        fmt::format("{}{}{}", entry.message, separator, entry.stacktrace.value_or("")));
}

}  // namespace vialto::console
