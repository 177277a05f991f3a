/*
 * Follows log lines from the loggers through a printer's adapters to a recording system log, in a
 * debug and in a store package. The fixture starts the phone, provides the recorder and sets the
 * builder before it boots the logger module, so that the module comes up with all three in place.
 * Other tests use the default printer, build a logger directly, or install an asynchronous printer
 * that writes on its own thread.
 */
#include <gmock/gmock.h>
#include <pthread.h>

#include <array>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/workers.hpp"
#include "framework/logging/logger_module.hpp"
#include "framework/runtime/n.hpp"
#include "platform/log_cat.hpp"
#include "platform/services.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr LogLevel kEachLevel[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error, LogLevel::Fatal};

struct SystemLog final : platform::ILogCat {
    void Println(int priority, std::string_view tag, std::string_view message) override {
        // Priority, tag and message share one string, so a single comparison checks all three.
        lines.push_back(fmt::format("{} {} {}", priority, tag, message));
    }
    std::vector<std::string> lines;
};

io::LogBuilder SystemLogBuilder(const std::string& baseTag, const std::string& separator,
                                const io::Filter& filter = {}) {
    return io::Log::Builder(
        [&] { return io::Adapters{std::make_shared<io::LogCatAdapter2>(baseTag, separator, filter)}; });
}

class LoggingTest : public test::FrameworkTest {
protected:
    void StartLogger(test::Package package) {
        StartPhone("{}", package);
        platform::Provide<platform::ILogCat>(_system);
        // The builder has to be set before Boot, which is when the module starts with these
        // settings.
        LoggerSettings::LoadSettings().AndroidBuilder = SystemLogBuilder("AndroidLog", "");
        Boot<LoggerModule>();
    }

    std::shared_ptr<SystemLog> _system = std::make_shared<SystemLog>();
};

TEST(DefaultPrinterTest, LinesThatPassTheMaskGoToTheEnginesLogUntilAPrinterIsInstalled) {
    std::vector<LogType> types;
    const Subscription listening = Log::Listen([&](LogType type, std::string_view) { types.push_back(type); });
    // The mask picks single levels and is no threshold: Error is dropped although Warn passes.
    // What remains, Info, Warn and Fatal, arrives as Log, Warning and Error.
    const Logger logger = LogUtils::Provide("Shop", LogLevel::Info | LogLevel::Warn | LogLevel::Fatal);
    for (const LogLevel level : kEachLevel) logger.Log("x", level);
    EXPECT_THAT(types, ElementsAre(LogType::Log, LogType::Warning, LogType::Error));
}

TEST_F(LoggingTest, ADebugPackageWritesEachLineOnceAtItsPriority) {
    StartLogger(test::Package::Debug);
    const Logger logger = LogUtils::Provide("Shop", LogLevel::All);
    // The level is an argument of its own and not a format value, so "{0}" reaches the log
    // unchanged.
    for (const LogLevel level : kEachLevel) logger.Log("{0}", level);
    // 64 is none of the five levels above, and such a line is written at priority 2.
    N::Log("odd", static_cast<LogLevel>(64));
    EXPECT_THAT(_system->lines,
                ElementsAre("3 AndroidLog[Shop] {0}", "4 AndroidLog[Shop] {0}", "5 AndroidLog[Shop] {0}",
                            "6 AndroidLog[Shop] {0}", "7 AndroidLog[Shop] {0}", "2 AndroidLogN_CORE odd"));
}

TEST_F(LoggingTest, AStorePackageSilencesEveryLogger) {
    StartLogger(test::Package::Store);
    // Drops what starting up has logged, so that only the two errors below could fill the lists.
    ForgetLogLines();
    GameServiceLogger::Default().Error("x");
    SystemLogBuilder("Ads", "-").BuildLogger().E("tag", "x");
    EXPECT_THAT(_system->lines, IsEmpty());
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(LoggingTest, ABuiltLoggerFiltersFormatsAndTags) {
    StartLogger(test::Package::Debug);
    // The filter returns true for the tags to keep. It works beside the priority limit: the "mute"
    // line is high enough at 6 and is still dropped.
    const io::Logger logger =
        SystemLogBuilder("Ads", "-", [](io::Priority, std::string_view tag) { return tag != "mute"; })
            .SetLogPriority(4)
            .BuildLogger();
    logger.D("load", "too low");
    logger.E("mute", "filtered");
    // Placeholders go by index, so {1} takes "one" and {0} takes 3.
    logger.I("load", "{1} of {0}", 3, "one");
    // With no tag, or with one equal to the base tag, the base tag stands alone without the
    // separator.
    logger.W("", "no tag");
    logger.W("Ads", "same tag");
    EXPECT_THAT(_system->lines, ElementsAre("4 Ads-load one of 3", "5 Ads no tag", "5 Ads same tag"));

    const io::LogBuilder empty([] { return io::Adapters(); });
    EXPECT_THROW(empty.BuildLogger(), std::invalid_argument);
    // Without adapters a logger cannot be built, but installing does not throw and leaves the
    // earlier printer in place, as the AndroidLog tag below shows.
    empty.InstallAsDefault();
    io::LoggerObjects::Echo(io::LoggerObjects::CurrentPrinter().get(), io::Priority::Error, "", "failed",
                            std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(_system->lines.back(), "6 AndroidLog failed\nboom");
}

TEST_F(LoggingTest, TheLoggerThreadKeepsOrderAndSurvivesAFailingWrite) {
    struct Adapter final : io::ILogAdapter {
        bool ThreadInfoRequired() const override { return true; }
        bool StacktraceRequired() const override { return true; }
        void Log(const io::LogLine& line) override {
            // Throws before the text is added, so "3" is missing from the result while the lines
            // after it still arrive.
            if (line.message == "3") throw std::runtime_error("boom");
            // Linux limits a thread name to 16 bytes, counting the closing null.
            std::array<char, 16> name{};
            pthread_getname_np(pthread_self(), name.data(), name.size());
            EXPECT_STREQ(name.data(), "Logger-Thread");
            EXPECT_EQ(line.thread, caller);
            EXPECT_THAT(line.stackTrace, testing::Optional(testing::Not(IsEmpty())));
            written += line.message;
        }
        // Taken where the adapter is created, on the test's thread. A line must carry this id
        // although it is written on the logger thread.
        const std::thread::id caller = std::this_thread::get_id();
        std::string written;
    };
    const auto adapter = std::make_shared<Adapter>();
    io::Log::Builder([&] { return io::Adapters{adapter}; }).SetAsyncLogMode(true).InstallAsDefault();
    for (int i = 0; i < 10; ++i) io::Log::V("tag", "{0}", i);
    // `written` is filled on the other thread, so it may be read only once the workers are idle.
    Workers::WaitIdle();
    EXPECT_EQ(adapter->written, "012456789");
}

}  // namespace
}  // namespace vialto::nimbra
