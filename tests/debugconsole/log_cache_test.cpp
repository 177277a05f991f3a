/*
 * Checks the static log cache from both ends: lines go in through the engine's Log, the nimbra
 * logger or PushLog, and come out through GetLogEntries, LogsCount and DataChanged. Messages joins
 * the entries that pass a filter into one string, so a single comparison covers their number,
 * order and text.
 */
#include "debugconsole/log_cache.hpp"

#include <gmock/gmock.h>

#include <thread>

#include "base/main_queue.hpp"
#include "debugconsole/debug_box.hpp"
#include "framework/logging/android_log.hpp"
#include "support/frames.hpp"

namespace vialto::console {
namespace {

using nimbra::io::StackFrame;

/// The messages that pass, run together.
std::string Messages(const LogFilter& filter = {}) {
    std::string messages;
    for (const auto& entry : LogCache::GetLogEntries(filter)) messages += entry->message + ";";
    return messages;
}

void PushLines(int count) {
    for (int i = 0; i < count; ++i) LogCache::PushLog(4, "tag", std::to_string(i), std::nullopt);
}

TEST(LogCacheTest, CapturesEachLineOnceAndOnlyWhileItIsOn) {
    nimbra::io::LogCacheSink::Connect(LogCache::Sink());
    nimbra::io::Log::W("Shop", "before");
    DebugBox::SetLogCache(true);
    // Turning capture on twice must not listen twice, or "engine" would be cached two times.
    DebugBox::SetLogCache(true);
    Log::Info("engine");
    nimbra::io::Log::W("Shop", "logger");
    DebugBox::SetLogCache(false);
    Log::Info("off");
    // Initialized resumes capture after SetLogCache(false), so "again" is kept, but not after
    // SetEnable(false), so the last "off" is left out.
    LogCache::Initialized();
    Log::Error("again");
    LogCache::SetEnable(false);
    LogCache::Initialized();
    Log::Info("off");

    ASSERT_EQ(Messages(), "engine;logger;again;");
    const LogCache::Entries entries = LogCache::GetLogEntries();
    EXPECT_EQ(entries[0]->level, LogLevel::Debug);
    EXPECT_EQ(entries[1]->level, LogLevel::Warning);
    EXPECT_EQ(entries[1]->tag, "AppLog-Shop");
    EXPECT_EQ(entries[1]->datetime, "12:00:00.000");
}

TEST(LogCacheTest, EveryLineMakesRoomTenAtATime) {
    DebugBox::SetLogCache(true, 100);
    // The 101st line finds 100 held, so the ten oldest go before it is added: 100 - 10 + 1 = 91,
    // with "10" in front. LogsCount still says 101, as it counts lines pushed, not lines held.
    PushLines(101);
    EXPECT_EQ(LogCache::GetLogEntries().size(), 91U);
    EXPECT_EQ(LogCache::GetLogEntries().front()->message, "10");
    EXPECT_EQ(LogCache::LogsCount().at(LogLevel::Info), 101);

    LogCache::Clear();
    LogCache::SetMaxCacheSize(2);
    // With room for two, "c" finds the cache full and pushes out up to ten lines, here both.
    for (const char* line : {"a", "b", "c"}) Log::Info(line);
    EXPECT_EQ(Messages(), "c;");
    PushLines(1);
    EXPECT_EQ(Messages(), "c;0;");
    // Clear restarted the count, and the three engine lines are stored as Debug, so only the
    // pushed "0" is Info.
    EXPECT_EQ(LogCache::LogsCount().at(LogLevel::Info), 1);
    EXPECT_THROW(LogCache::PushLog(8, "", "", std::nullopt), std::out_of_range);
}

TEST(LogCacheTest, FiltersByLevelSourceTextAndPattern) {
    DebugBox::SetLogCache(true);
    LogCache::PushLog(5, "Shop", "abc", std::nullopt);
    LogCache::PushLog(6, "Ads", "a.c (x", std::nullopt);
    Log::Warning("1+1");

    // A blank search passes everything, and a search also looks at the tag, minding case. With
    // isRegex the plain text counts as well: the pattern 1+1 would match "11", not "1+1", and "(x"
    // is no valid pattern, yet both find their line.
    const std::pair<LogFilter, const char*> cases[] = {
        {{.search = "  "}, "abc;a.c (x;1+1;"},
        {{.levels = LogLevel::Warning}, "abc;1+1;"},
        {{.virtualLog = false}, "1+1;"},
        {{.debugLog = false}, "abc;a.c (x;"},
        {{.search = "Sho"}, "abc;"},
        {{.search = "shop"}, ""},
        {{.search = "a.c"}, "a.c (x;"},
        {{.search = "a.c", .isRegex = true}, "abc;a.c (x;"},
        {{.search = "1+1", .isRegex = true}, "1+1;"},
        {{.search = "(x", .isRegex = true}, "a.c (x;"},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(Messages(filter), expected) << filter.search;
}

TEST(LogCacheTest, RendersAStackFromTheCodeThatLogged) {
    DebugBox::SetLogCache(true);
    StackFrame caller = StackFrame::FromSignature("game::Board::Move(int, game::Tube const&)");
    caller.file = "board.cpp";
    caller.line = 7;
    // The leading logger frame is left out. A frame without a class is rendered under "Unknown",
    // and one without a file gets no link.
    LogCache::PushLog(4, "", "",
                      {{StackFrame::FromSignature("vialto::nimbra::io::LoggerObjects::Echo()"), caller,
                        StackFrame::FromSignature("main")}});
    EXPECT_EQ(LogCache::GetLogEntries().at(0)->stacktrace,
              "game::Board:Move (int,game::Tube const&) (at <a href=\"board.cpp\" line=\"7\">board.cpp:7</a>)\n"
              "Unknown:main () \n");
}

TEST(LogCacheTest, LinesFromOtherThreadsAreAnnouncedOnTheMainThread) {
    DebugBox::SetLogCache(true, 50);
    int announced = 0;
    // Adds 1 only when called on the main thread, so a call from a worker would leave the sum
    // short of 600.
    const Subscription listening = LogCache::DataChanged().Subscribe([&] { announced += MainQueue::IsMainThread(); });
    {
        // Both threads are joined at the end of this block, so every announcement is queued before
        // the frames run.
        const std::jthread first(PushLines, 300);
        const std::jthread second(PushLines, 300);
        for (int i = 0; i < 50; ++i) Messages({.search = "1"});
    }
    test::RunFrames();
    EXPECT_EQ(announced, 600);
    EXPECT_EQ(LogCache::LogsCount().at(LogLevel::Info), 600);
}

}  // namespace
}  // namespace vialto::console
