/*
 * Passes log lines on to the platform's log and to listeners set by other code. `LogCatAdapter2`
 * prints a line and then goes through `LogHandler`, while `VirtualConsoleAdapter` goes through
 * `VirtualLogCat`. Both ways end in `Deliver`, which calls the listener of that way and then the
 * cache sink.
 */
#include "framework/logging/log_adapter.hpp"

#include <utility>

#include "base/immortal.hpp"
#include "framework/runtime/locked.hpp"
#include "platform/log_cat.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra::io {
namespace {

// One set for the whole process. Each slot holds a single listener or sink, so setting another
// replaces the one before.
struct Hooks {
    Locked<LineListener> virtualLine;
    Locked<LineListener> systemLine;
    Locked<LogCacheSink> cache;
};

Hooks& TheHooks() {
    static Immortal<Hooks> hooks;
    return *hooks;
}

void Deliver(const LogLine& line, const LineListener& listener) {
    if (listener) listener(line);
    // Holds its own copy of the function, so a `Connect` during the call doesn't replace what is
    // running.
    if (const LineListener push = TheHooks().cache.Get().push) push(line);
}

std::string FormatTag(const std::string& baseTag, const std::string& separator, const std::string& tag) {
    // With the base "Game" and the separator "-", the tag "Net" gives "Game-Net", while an empty
    // tag or "Game" gives just "Game".
    return tag.empty() || tag == baseTag ? baseTag : baseTag + separator + tag;
}

}  // namespace

LogCatAdapter2::LogCatAdapter2(std::string baseTag, std::string separator, Filter filter)
    : _baseTag(std::move(baseTag)), _separator(std::move(separator)), _filter(std::move(filter)) {}

bool LogCatAdapter2::IsLoggable(Priority priority, std::string_view tag) const {
    return !_filter || _filter(priority, tag);
}

void LogCatAdapter2::Log(const LogLine& line) {
    std::string tag = FormatTag(_baseTag, _separator, line.tag);
    if (auto* logCat = platform::Find<platform::ILogCat>()) {
        logCat->Println(static_cast<int>(line.priority), tag, line.message);
    }
    // Called even where the platform has no log service, so the listeners still get the line.
    LogHandler::Call(line.priority, std::move(tag), line.message);
}

void VirtualConsoleAdapter::Log(const LogLine& line) {
    LogLine tagged = line;
    // Without a base tag the separator is left out too, so "Net" stays "Net" and doesn't become
    // "-Net".
    tagged.tag = FormatTag(_baseTag, _baseTag.empty() ? "" : "-", line.tag);
    VirtualLogCat::Log(tagged);
}

void VirtualLogCat::OnMessageReceivedThreaded(LineListener listener) {
    TheHooks().virtualLine.Set(std::move(listener));
}

void VirtualLogCat::Log(const LogLine& line) {
    Deliver(line, TheHooks().virtualLine.Get());
}

void LogHandler::LogMessageReceived(LineListener listener) {
    TheHooks().systemLine.Set(std::move(listener));
}

void LogHandler::Call(Priority priority, std::string tag, std::string message) {
    Deliver({priority, std::move(tag), std::move(message)}, TheHooks().systemLine.Get());
}

void LogCacheSink::Connect(LogCacheSink sink) {
    TheHooks().cache.Set(std::move(sink));
}

void LogCacheSink::SetMaxCacheSize(int lines) {
    // Without a connected sink the size is dropped, not kept for one that connects later.
    if (const auto set = TheHooks().cache.Get().setMaxCacheSize) set(lines);
}

}  // namespace vialto::nimbra::io
