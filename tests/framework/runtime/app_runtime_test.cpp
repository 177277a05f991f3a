/*
 * Checks how the runtime judges a package by its app id and how command lines change the
 * environment or reach other receivers. Mode commands are handled by the runtime itself, and what
 * it does not recognise is offered to the receivers in turn. The last test feeds raw bytes through
 * a pipe to show that commands are cut at line ends and not at reads.
 */
#include "framework/runtime/app_runtime.hpp"

#include <gmock/gmock.h>
#include <unistd.h>

#include "base/format.hpp"
#include "desktop/command_line/desktop_command_line.hpp"
#include "framework/runtime/n.hpp"
#include "platform/services.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using testing::ElementsAre;

using AppRuntimeTest = test::FrameworkTest;

TEST_F(AppRuntimeTest, TheAppIdTellsTheKindOfPackage) {
    const struct {
        std::string id;
        bool debug;
        bool inner;
    } cases[] = {{"com.v.game", false, false},         {"com.v.game.test", true, false},
                 {"com.v.inner", true, true},          {"com.v.winner", false, true},
                 {"com.inner.Inner", false, false},    {"com.test.game", false, false},
                 {"com.DefaultCompany.x", true, false}};
    for (const auto& [id, debug, inner] : cases) {
        StartPhone(DumpJson({{"app_id", id}}));
        EXPECT_EQ(AppRuntime::IsDebugPackage(), debug) << id;
        EXPECT_EQ(N::IsInnerDebug(), inner) << id;
    }
}

TEST_F(AppRuntimeTest, ModeCommandsSwitchOnlyWhatThePackageAllows) {
    std::vector<std::string> changes;
    const Subscription listening = AppRuntime::OnChangedEvent().Subscribe(
        [&](Environment from, Environment to) { changes.push_back(ToText(from) + ">" + ToText(to)); });

    // True means that the command was understood, not that it took effect: "-mode d" is refused
    // here and the mode stays SandBox. Repeating the current mode raises no event.
    for (const char* command : {"-mode S", " \t--mode   s ", "-mode s", "-mode d"}) {
        EXPECT_TRUE(AppRuntime::ExecuteCommand(command)) << command;
    }
    EXPECT_EQ(AppRuntime::Current(), Environment::SandBox);
    AppRuntime::ExecuteCommand("-mode p");

    StartPhone("{}", test::Package::Debug);
    // In a debug package the second command, "-mode p", is the one refused.
    for (const char* command : {"-mode s", "-mode p"}) AppRuntime::ExecuteCommand(command);
    EXPECT_EQ(AppRuntime::Current(), Environment::SandBox);
    AppRuntime::ExecuteCommand("-mode d");
    // Restarting the phone as a debug package changes the mode as well, but raises no event.
    EXPECT_THAT(changes, ElementsAre("Production>SandBox", "SandBox>Production", "Debug>SandBox", "SandBox>Debug"));
}

TEST_F(AppRuntimeTest, OtherCommandsGoToTheReceiversUntilOneTakesThem) {
    struct Receiver final : ICommandLineReceiver {
        bool OnReceiveCmd(const std::vector<std::string>& arguments) override {
            // at(0) would throw on an empty list, so even a blank command must arrive with a first
            // argument.
            heard.push_back(arguments.at(0));
            return arguments[0] == "-mine";
        }
        std::vector<std::string> heard;
    };
    const auto first = std::make_shared<Receiver>();
    const auto second = std::make_shared<Receiver>();
    // The null receiver in the middle must not stop commands from reaching the second.
    for (const auto& receiver : {first, {}, second}) AppRuntime::InjectCommandLineReceiver(receiver);

    EXPECT_TRUE(AppRuntime::ExecuteCommand("-mine 1"));
    // One argument too many makes "-mode s s" no mode command, so it is offered to the receivers.
    // Of the two blank commands only one reaches them.
    for (const char* command : {"", "  ", "-mode s s"}) EXPECT_FALSE(AppRuntime::ExecuteCommand(command)) << command;
    EXPECT_THAT(first->heard, ElementsAre("-mine", "", "-mode"));
    EXPECT_THAT(second->heard, ElementsAre("", "-mode"));
}

TEST_F(AppRuntimeTest, LinesOfInputBecomeCommandsHoweverTheyAreCut) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    platform::Provide<platform::ICommandLine>(std::make_shared<desktop::DesktopCommandLine>(ThePhone(), ends[0]));
    AppRuntime::Install();
    // Installing twice must connect the input only once, as the single "set_handles" entry
    // confirms.
    AppRuntime::Install();

    for (const std::string_view piece : {"-mo", "de s\nnonsense\n-mode", " x"}) {
        ASSERT_EQ(write(ends[1], piece.data(), piece.size()), std::ssize(piece));
        // Running frames between the writes lets each piece be read by itself, so that lines
        // really arrive in parts.
        test::RunFrames(2);
    }
    // The last line has no line end; closing the pipe is what completes "-mode x".
    close(ends[1]);
    test::RunFrames(2);

    EXPECT_EQ(AppRuntime::Current(), Environment::SandBox);
    EXPECT_EQ(Journal("command_line", "set_handles").size(), 1U);
    EXPECT_THAT(test::FieldOf(Journal("command_line", "command"), "line"),
                ElementsAre("-mode s", "nonsense", "-mode x"));
}

}  // namespace
}  // namespace vialto::nimbra
