/*
 * Gathers lines from the engine's log and from the logger's sink into one store that threads
 * share. Both ways build a `LogEntry` and end in the same `PushLog`, which makes room, counts and
 * appends under the mutex, then posts the change event to the main thread. Queries copy out under
 * the same mutex. The switch and the size limit are atomics, so they can be read without it.
 */
#include "debugconsole/log_cache.hpp"

#include <algorithm>
#include <atomic>
#include <deque>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <re2/re2.h>

#include "base/format.hpp"
#include "base/immortal.hpp"
#include "base/text.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"

namespace vialto::console {
namespace {

using nimbra::io::Priority;

constexpr ptrdiff_t kLinesPerTrim = 10;

struct Cache {
    std::atomic<bool> enabled = false;
    std::atomic<int> maxSize = 0;

    std::mutex mutex;
    // Entries are immutable and shared, so a query's result stays valid after the cache has
    // trimmed or cleared them.
    std::deque<std::shared_ptr<const LogEntry>> entries;
    // Lines pushed since the last `Clear`; trimming does not lower them.
    std::map<LogLevel, int> counts;

    // Of the main thread.
    Event<> changed;
    Subscription engineLog;
    bool initialized = false;
};

Cache& TheCache() {
    static Immortal<Cache> cache;
    return *cache;
}

/// Under the cache's lock.
void MakeRoom() {
    Cache& cache = TheCache();
    const ptrdiff_t size = std::ssize(cache.entries);
    // Drops the oldest lines in batches. At a limit of 100, the push that finds 100 lines removes
    // 10, and the next trim comes ten pushes later. A limit of 5 empties the cache, because the
    // batch is capped at its size. Zero or less means no limit. The limit is copied once, since
    // another thread may change it.
    if (const int limit = cache.maxSize; limit > 0 && size >= limit) {
        cache.entries.erase(cache.entries.begin(), cache.entries.begin() + std::min(kLinesPerTrim, size));
    }
}

LogLevel LevelOfPriority(int priority) {
    constexpr int kLowest = static_cast<int>(Priority::Verbose);
    if (priority < kLowest || priority > static_cast<int>(Priority::Assert)) {
        throw std::out_of_range(fmt::format("priority: {}", priority));
    }
    // Each step in priority moves one bit up: the lowest gives 1, the next 2, then 4. That lets a
    // filter combine levels in one mask.
    return static_cast<LogLevel>(1 << (priority - kLowest));
}

LogLevel LevelOf(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            return LogLevel::Error;
        case LogType::Assert:
            return LogLevel::Assert;
        case LogType::Warning:
            return LogLevel::Warning;
        case LogType::Log:
            return LogLevel::Debug;
    }
    // Reached only by a value outside the cases above.
    throw std::out_of_range(fmt::format("type: {}", static_cast<int>(type)));
}

std::string TimeOfDay() {
    return FormatTime(Clock::LocalNow(), "HH:mm:ss.fff");
}

std::string Render(const nimbra::io::StackTrace& stack) {
    std::string text;
    for (const nimbra::io::StackFrame& frame : stack) {
        // Skips the logger's own frames, so the text starts at the caller. If no other frames
        // exist, the result is empty.
        if (frame.BelongsToLogger()) continue;
        text +=
            fmt::format("{}:{} ({}) ", frame.owner.empty() ? "Unknown" : frame.owner, frame.method, frame.parameters);
        if (!frame.file.empty())
            text += fmt::format(R"((at <a href="{0}" line="{1}">{0}:{1}</a>))", frame.file, frame.line);
        text += '\n';
    }
    return text;
}

// Compiles the pattern once for a whole query. It keeps a reference to the filter, which must
// outlive it.
class Matcher {
public:
    explicit Matcher(const LogFilter& filter) : _filter(filter), _blank(IsBlank(filter.search)) {
        if (filter.isRegex && !_blank) _pattern.emplace(filter.search, RE2::Quiet);
    }

    bool Takes(const LogEntry& entry) const {
        // Level 4 passes a mask of 6, while level 1 does not.
        if ((static_cast<int>(entry.level) & static_cast<int>(_filter.levels)) == 0) return false;
        if (!(entry.debugLog ? _filter.debugLog : _filter.virtualLog)) return false;
        return _blank || IsFoundIn(entry.tag) || IsFoundIn(entry.message);
    }

private:
    bool IsFoundIn(const std::string& text) const {
        // Plain text is tried first, even for a regex. A search for "a[" is no valid pattern but
        // still finds those characters.
        return Contains(text, _filter.search) || (_pattern && _pattern->ok() && RE2::PartialMatch(text, *_pattern));
    }

    const LogFilter& _filter;
    const bool _blank;
    std::optional<RE2> _pattern;
};

}  // namespace

std::optional<std::string> LogFilter::PatternError() const {
    if (!isRegex) return std::nullopt;
    const RE2 pattern(search, RE2::Quiet);
    // The message is copied out, since it belongs to the local pattern.
    return pattern.ok() ? std::nullopt : std::optional(pattern.error());
}

bool LogCache::IsEnable() {
    return TheCache().enabled;
}

void LogCache::SetEnable(bool enable) {
    TheCache().enabled = enable;
}

int LogCache::MaxCacheSize() {
    return TheCache().maxSize;
}

void LogCache::SetMaxCacheSize(int lines) {
    TheCache().maxSize = lines;
}

void LogCache::Start() {
    // A second call keeps the listener that is already there.
    if (TheCache().engineLog) return;
    TheCache().engineLog = Log::Listen([](LogType type, std::string_view message) { LogCallback(message, "", type); });
}

void LogCache::Stop() {
    // Ends only the engine's lines; those from the sink keep coming while the cache is enabled.
    TheCache().engineLog.Reset();
}

void LogCache::Initialized() {
    // Only the first call counts, so a later one cannot undo a switch-off made in between.
    if (std::exchange(TheCache().initialized, true)) return;
    SetEnable(true);
    Start();
}

nimbra::io::LogCacheSink LogCache::Sink() {
    const auto push = [](const nimbra::io::LogLine& line) {
        // Checked here as well, to spare the copies of tag and message while the cache is off.
        if (IsEnable()) PushLog(static_cast<int>(line.priority), line.tag, line.message, line.stackTrace);
    };
    return {push, &SetMaxCacheSize};
}

void LogCache::PushLog(int priority, std::string tag, std::string message,
                       const std::optional<nimbra::io::StackTrace>& stackTrace) {
    if (!IsEnable()) return;
    // Built before the lock is taken, so formatting holds up no other thread. A priority out of
    // range throws here, before anything is stored.
    LogEntry entry{LevelOfPriority(priority), std::move(tag), TimeOfDay(), std::move(message)};
    if (stackTrace && !stackTrace->empty()) entry.stacktrace = Render(*stackTrace);
    PushLog(std::move(entry));
}

void LogCache::LogCallback(std::string_view message, std::string stackTrace, LogType type) {
    if (IsEnable()) PushLog({LevelOf(type), "", TimeOfDay(), std::string(message), std::move(stackTrace), true});
}

void LogCache::PushLog(LogEntry entry) {
    if (!IsEnable()) return;
    {
        const std::scoped_lock lock(TheCache().mutex);
        MakeRoom();
        // Must come before the next line, which moves the entry away.
        ++TheCache().counts[entry.level];
        TheCache().entries.push_back(std::make_shared<const LogEntry>(std::move(entry)));
    }
    // Posted after the lock is released, because a handler that queries the cache takes the same
    // mutex. The event belongs to the main thread, while a push may come from another.
    nimbra::MainThreadSyncContext::Post([] { DataChanged().Raise(); });
}

// Does not raise `DataChanged`, so a caller has to refresh its own view.
void LogCache::Clear() {
    const std::scoped_lock lock(TheCache().mutex);
    TheCache().entries.clear();
    TheCache().counts.clear();
}

Event<>& LogCache::DataChanged() {
    return TheCache().changed;
}

LogCache::Entries LogCache::GetLogEntries(const LogFilter& filter) {
    // Built before the lock, so compiling a pattern does not hold up pushes. The result keeps the
    // cache's order, oldest first.
    const Matcher matcher(filter);
    Entries taken;
    const std::scoped_lock lock(TheCache().mutex);
    std::ranges::copy_if(TheCache().entries, std::back_inserter(taken),
                         [&](const auto& entry) { return matcher.Takes(*entry); });
    return taken;
}

std::map<LogLevel, int> LogCache::LogsCount() {
    const std::scoped_lock lock(TheCache().mutex);
    // A copy; levels without lines are missing from it.
    return TheCache().counts;
}

std::vector<LogLevel> LogCache::AllLogLevels() {
    return EnumValues<LogLevel>();
}

}  // namespace vialto::console
