#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.hpp"
#include "base/json.hpp"
#include "support/child_process.hpp"
#include "support/journal_reader.hpp"
#include "support/temp_folder.hpp"

namespace vialto::test {

/// A test of the whole game, played through `vialto-drive` on a data folder of its own.
///
/// Whatever cannot be done or doesn't come about throws, with the last report. A game still running at the end of the
/// test is quit, and must end with no caught exception and no leak. A failed test prints the end of the game's log.
class PlayTest : public testing::Test {
protected:
    static constexpr Seconds kPatience = 20s;

    void TearDown() override;

    // The process

    /// Starts the game under a device overlay, given as JSON text. Unless that sets "start_time", the wall clock goes
    /// on from where the last launch ended.
    void Launch(std::string_view overlay = "{}", std::vector<std::string> options = {});
    /// Quits the game if it runs, and starts it as before, `away` later.
    void Relaunch(Seconds away = 10s);
    void Quit();
    /// Quits, and gives the exit status, for a test that may expect another than 0.
    int QuitWithStatus();
    /// Gives the exit status.
    int Kill(int signal = SIGKILL);
    pid_t ProcessId() const { return _game.value().Id(); }
    /// Merges `changes` into the overlay, also for later relaunches. The game notices with the next command.
    void ChangeDevice(std::string_view changes);
    /// Lets the next launches start on a disk with no more than `bytes` of room in a file, as a full one: a write past
    /// it fails, and the game lives on. Nothing for all the room there is. The test may give more with `prlimit` on
    /// the game's soft limit of file sizes, and its log goes unwritten meanwhile.
    void StartWithRoom(std::optional<uint64_t> bytes) { _room = bytes; }

    // Playing

    /// Sends a command and gives its report.
    const Json& Send(const std::string& command);
    void Wait(Seconds time);
    void WaitUntil(const std::string& what, const std::function<bool()>& condition, Seconds limit = kPatience);
    void WaitForPanel(const std::string& name, Seconds limit = kPatience);
    void WaitForButton(const std::string& name, Seconds limit = kPatience);
    /// Waits until a button of that name can be pressed and holds still, and taps the frontmost. A panel that is
    /// leaving takes no taps, so its buttons are not reported.
    void Tap(const std::string& name);
    /// Taps a button or tube of a report.
    void TapAt(const Json& thing);

    // What was last reported

    const Json& Seen() const { return _seen; }
    bool HasPanel(const std::string& name) const;
    bool HasButton(const std::string& name) const { return !FindButton(name).is_null(); }
    /// The frontmost button of that name, or null.
    Json FindButton(const std::string& name) const;
    /// Whether some text contains `part`.
    bool Shows(std::string_view part) const;

    // What it left behind

    /// The journal of the current or last launch; see `ReadJournal`.
    std::vector<Json> Journal(std::string_view service = {}, std::string_view call = {}) const;
    /// What that launch wrote to standard error.
    std::string GameLog() const;
    Path DataFolder() const { return _folder / "data"; }
    Path Scratch(const Path& name) const { return _folder / name; }

private:
    void Start();
    void WriteOverlay() const;
    [[noreturn]] void Fail(const std::string& what) const;

    TempFolder _folder;
    Json _overlay;
    std::vector<std::string> _options;
    /// Unix seconds; at first Monday, 5 January 2026, at noon UTC.
    double _startTime = 1'767'614'400;
    int _launches = 0;
    std::optional<ChildProcess> _game;
    std::optional<uint64_t> _room;
    Json _seen;
};

}  // namespace vialto::test
