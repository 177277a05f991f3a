/*
 * Turns text commands into input, time and life cycle events for a game without a window, and
 * answers each with a report. Execute parses the line and Dispatch carries it out. Whatever takes
 * time goes through Step, the one place where the clock advances and a frame runs, so between
 * commands the game stands still. Quitting can come from a command, the game itself or a signal,
 * and IsRunning covers all three.
 */
#include "driver.hpp"

#include <fmt/format.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app/program.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "base/workers.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/host/quit_signals.hpp"
#include "engine/input/input.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "report.hpp"

namespace vialto::drive {
namespace {

constexpr Seconds kFrame{1.0 / 60};
constexpr Vec2 kDefaultScreen{540, 960};
constexpr int kDragFrames = 12;
// Keeps the arithmetic in range: even the longest wait comes to 6e8 frames, which fits an int64_t
// with ease.
constexpr double kLargestNumber = 1e7;

/// The numbers after a command. Throws unless there is one for each word of `names`.
std::vector<double> Numbers(std::string_view command, std::string_view text, std::string_view names) {
    // Serves for both the input and `names`, so the usage text also sets how many numbers are
    // wanted: "X Y X2 Y2" asks for four.
    const auto words = [](std::string_view line) {
        std::vector<std::string> all = Split(ReplaceAll(line, "\t", " "), ' ');
        std::erase(all, "");
        return all;
    };
    const auto misuse = [&] { return std::invalid_argument(fmt::format("Usage: {} {}", command, names)); };

    std::vector<double> numbers;
    for (const std::string& word : words(text)) {
        const std::optional<double> number = ParseDouble(word);
        if (!number || std::abs(*number) > kLargestNumber) throw misuse();
        numbers.push_back(*number);
    }
    if (numbers.size() != words(names).size()) throw misuse();
    return numbers;
}

}  // namespace

// `_time` is declared before `_phone`, so the virtual clock is in place before the phone is
// claimed and the game starts. The screen has its size before the start as well.
Driver::Driver(app::Launch& launch)
    : _time(desktop::UseVirtualTime(launch.Device())), _phone(launch.Claim(/*attended=*/false)) {
    desktop::SetScreen(_phone.device, desktop::ScreenSizeOf(_phone.device).value_or(kDefaultScreen));
    launch.Start();
    _phone.lifeCycle.SetWindowFocused(true);
}

Json Driver::Execute(std::string_view line) {
    line = Trim(line);
    const std::string_view command = line.substr(0, line.find_first_of(" \t"));
    _phone.device.Poll();
    // The screen follows the device file, as the window follows its own size.
    if (const Vec2 screen = desktop::ScreenSizeOf(_phone.device).value_or(kDefaultScreen); screen != Screen::Size()) {
        desktop::SetScreen(_phone.device, screen);
    }

    std::optional<std::string> error;
    // A failure becomes part of the answer instead of ending the session, and the report still
    // shows the state that the command left behind.
    try {
        if (command != "quit") Dispatch(command, Trim(line.substr(command.size())));
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    Workers::WaitIdle();
    // Taken before Quit, so the answer to "quit" still describes the running game. Only "errors"
    // and "lost" are worked out afterwards: 1 logged exception and 2 lost files give 3 errors.
    Json report = Report();
    if (error) report["error"] = *error;
    if (command == "quit") {
        // Answered last, so that whoever reads the answer finds everything written. Each file whose changes are lost
        // is an error too, as the exit status says.
        Quit();
        const std::vector<std::string> lost = app::Program::LostFiles(_phone.setup.dataFolder);
        report["errors"] = Log::ExceptionCount() + lost.size();
        report["lost"] = lost;
    }
    return report;
}

bool Driver::IsRunning() const {
    return !_quit && !FrameLoop::IsQuitRequested() && !desktop::QuitSignalArrived();
}

void Driver::Quit() {
    // The flag is set before the call, so a second Quit, such as the one at the end of the program
    // after a "quit" command, does nothing.
    if (!std::exchange(_quit, true)) _phone.lifeCycle.Quit();
}

void Driver::Dispatch(std::string_view command, std::string_view rest) {
    if (command == "wait") {
        Wait(Seconds(Numbers(command, rest, "SECONDS")[0]));
    } else if (command == "tap") {
        const std::vector<double> at = Numbers(command, rest, "X Y");
        Touch(Flipped({at[0], at[1]}), Flipped({at[0], at[1]}), 0);
    } else if (command == "drag") {
        const std::vector<double> at = Numbers(command, rest, "X Y X2 Y2");
        Touch(Flipped({at[0], at[1]}), Flipped({at[2], at[3]}), kDragFrames);
    } else if (command == "type") {
        Input::FeedText(std::string(rest));
        Step();
    } else if (command == "pause" || command == "resume") {
        SetAway(command == "pause");
    } else if (command == "shot") {
        // Like "look", this runs no frame: the picture shows the same moment as the report that
        // follows.
        if (rest.empty()) throw std::invalid_argument("Usage: shot FILE.png");
        Renderer::Screenshot().SavePng(rest);
    } else if (command != "look") {
        throw std::invalid_argument(fmt::format("Unknown command '{}'", command));
    }
}

void Driver::Wait(Seconds time) {
    if (time < 0s) throw std::invalid_argument("Time only runs forwards");
    // A wait shorter than a frame still takes one, or a loop of them would never get anywhere.
    const int64_t frames = time > 0s ? std::max<int64_t>(std::llround(time / kFrame), 1) : 0;
    for (int64_t frame = 0; frame < frames && IsRunning(); ++frame) Step();
}

// A tap takes two frames, one down and one up. A drag takes 14, with 12 moves between them.
void Driver::Touch(Vec2 from, Vec2 to, int movingFrames) {
    // An app in the background is out of the finger's reach.
    if (_phone.lifeCycle.IsMinimised()) return Step();
    Input::FeedPointerDown(from);
    Step();
    for (int frame = 1; frame <= movingFrames; ++frame) {
        Input::FeedPointerMove(glm::mix(from, to, static_cast<float>(frame) / static_cast<float>(movingFrames)));
        Step();
    }
    Input::FeedPointerUp(to);
    Step();
}

void Driver::SetAway(bool away) {
    _phone.lifeCycle.SetMinimised(away);
    Step();
}

void Driver::Step() {
    // Background work ends before the clock moves, so the frame in which its results arrive does
    // not depend on the speed of the machine.
    Workers::WaitIdle();
    _time->Advance(kFrame);
    FrameLoop::Step();
}

}  // namespace vialto::drive
