#pragma once

#include <optional>
#include <string>

#include "base/subscription.hpp"
#include "debugconsole/log_cache.hpp"

namespace vialto::console {

/// The cached log lines that pass a filter, as a console panel shows them.
class LogList {
public:
    /// Follows the cache from now on. The first list in a process also switches capture on.
    void Start();
    void Stop();

    /// Filters anew if the cache or `filter` has changed since the last call. True if it did.
    bool Refresh(const LogFilter& filter);
    /// Empties the cache too.
    void Clear();

    const LogCache::Entries& Entries() const { return _entries; }
    /// What to tell the developer about the filter's pattern; empty if nothing is wrong with it.
    const std::string& Problem() const { return _problem; }

    /// The start of an entry, on one line.
    static std::string RowText(const LogEntry& entry);
    /// Puts the message, `separator` and the stack on the clipboard.
    static void CopyToClipboard(const LogEntry& entry, std::string_view separator);

private:
    /// What `_entries` was filtered by; nothing once the cache has changed.
    std::optional<LogFilter> _current;
    LogCache::Entries _entries;
    std::string _problem;
    Subscription _dataChanged;
};

}  // namespace vialto::console
