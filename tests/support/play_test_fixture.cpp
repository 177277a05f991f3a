/*
 * Plays the game in a child process by a dialogue of lines: each command is answered by one line
 * of JSON, which replaces the last report. Questions about panels, buttons and texts are answered
 * from that report alone, so they see nothing new until another command is sent. Overlay, journal
 * and log are files in the test's folder. The start time moves forward with each ended launch, so
 * that the wall clock never runs backwards between launches unless the test sets it.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include <sys/resource.h>

#include "base/text.hpp"
#include "support/play_test.hpp"
#include "support/report_reading.hpp"

namespace vialto::test {
namespace {

constexpr char kOverlayFile[] = "device.json";
constexpr char kJournalFile[] = "journal.jsonl";
constexpr char kLogFile[] = "log.txt";
constexpr Seconds kGlance = 100ms;
constexpr size_t kLogTail = 6000;

}  // namespace

void PlayTest::TearDown() {
    // A test that has already failed doesn't quit its game. Quitting can itself fail the test,
    // which is why failure is asked about again below.
    if (_game && !HasFailure()) {
        EXPECT_NO_THROW(Quit());
    }
    if (!HasFailure()) return;
    const std::string log = GameLog();
    // A log of 10000 bytes is printed from byte 4000; one shorter than the tail is printed whole.
    std::cerr << "The game's log ends:\n" << log.substr(log.size() - std::min(log.size(), kLogTail));
}

void PlayTest::Launch(std::string_view overlay, std::vector<std::string> options) {
    // The old game must end before the new overlay is read, since its end advances the start time
    // that the overlay may then replace.
    if (_game) Quit();
    _overlay = ParseJson(overlay);
    _startTime = _overlay.value("start_time", _startTime);
    _options = std::move(options);
    Start();
}

void PlayTest::Relaunch(Seconds away) {
    if (_game) Quit();
    // The ended launch has already added its own length. With a start at 1000, 12.3 seconds of
    // play and 10 away, the next start is 1000 + 13 + 10 = 1023.
    _startTime += away.count();
    Start();
}

void PlayTest::Start() {
    ++_launches;
    WriteOverlay();
    std::filesystem::remove(_folder / kJournalFile);
    std::vector<std::string> arguments = {"--data-dir",           DataFolder(), "--device",
                                          _folder / kOverlayFile, "--journal",  _folder / kJournalFile};
    arguments.insert(arguments.end(), _options.begin(), _options.end());
    rlimit own{};
    if (_room) {
        // The game inherits the limit, and that a write past it fails rather than ends the process; the test takes its
        // own limit back at once.
        std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is left as it was, so the soft one can be raised again later. The overlay
        // is already written by now and isn't cut short by the limit.
        getrlimit(RLIMIT_FSIZE, &own);
        const rlimit room{*_room, own.rlim_max};
        setrlimit(RLIMIT_FSIZE, &room);
    }
    try {
        _game.emplace(Files::ProgramFolder() / "vialto-drive", std::move(arguments), _folder / kLogFile);
    } catch (...) {
        // Without this, a failed launch would leave the test process itself unable to write larger
        // files.
        if (_room) setrlimit(RLIMIT_FSIZE, &own);
        throw;
    }
    if (_room) setrlimit(RLIMIT_FSIZE, &own);
    // The first report is fetched at once, so that questions have something to read before the
    // test sends a command.
    Send("look");
}

void PlayTest::Quit() {
    EXPECT_EQ(QuitWithStatus(), 0) << "the game's exit status";
}

int PlayTest::QuitWithStatus() {
    const Json& answer = Send("quit");
    const std::size_t lost = answer.value("lost", Json::array()).size();
    // Each lost object is expected to count as one error and nothing else as any, so two lost
    // objects must come with exactly two errors.
    EXPECT_EQ(answer["errors"], lost) << "exceptions reached a boundary";
    // Zero is no real signal in POSIX, so the game ends through its own quit and this only
    // collects the status.
    const int status = Kill(0);
    EXPECT_EQ(status == 3, lost > 0) << "the quit's answer and its exit status disagree on what is lost";
    return status;
}

int PlayTest::Kill(int signal) {
    _game.value().Signal(signal);
    const int status = _game->Finish();
    _game.reset();
    // Rounded up, so that the next launch can't start before the moment this one reached.
    _startTime += std::ceil(_seen.value("time", 0.0));
    return status;
}

void PlayTest::ChangeDevice(std::string_view changes) {
    _overlay.merge_patch(ParseJson(changes));
    WriteOverlay();
}

void PlayTest::WriteOverlay() const {
    // Works on a copy, so the start time and seed filled in here don't pass for ones that the test
    // chose.
    Json overlay = _overlay;
    overlay["start_time"] = _startTime;
    // As on a phone, a later launch doesn't draw the same ids again.
    if (!overlay.contains("seed")) overlay["seed"] = _launches;
    std::ofstream(_folder / kOverlayFile) << DumpJson(overlay);
}

const Json& PlayTest::Send(const std::string& command) {
    _game.value().WriteLine(command);
    const std::optional<std::string> answer = _game->ReadLine();
    // Collecting the status also clears the game, so nothing later tries to talk to the ended
    // process.
    if (!answer) Fail(fmt::format("The game ended with status {} at '{}'", Kill(0), command));
    _seen = ParseJson(*answer);
    return _seen;
}

void PlayTest::Wait(Seconds time) {
    Send(fmt::format("wait {}", time.count()));
}

void PlayTest::WaitUntil(const std::string& what, const std::function<bool()>& condition, Seconds limit) {
    // The condition is checked before any waiting, so one that already holds sends no command.
    // Time is counted in waits of 100 ms rather than measured, which makes the default limit about
    // 200 waits.
    for (Seconds waited{}; !condition(); waited += kGlance) {
        if (waited >= limit) Fail("Waited in vain for " + what);
        Wait(kGlance);
    }
}

void PlayTest::WaitForPanel(const std::string& name, Seconds limit) {
    WaitUntil("the panel " + name, [&] { return HasPanel(name); }, limit);
}

void PlayTest::WaitForButton(const std::string& name, Seconds limit) {
    WaitUntil("the button " + name, [&] { return HasButton(name); }, limit);
}

void PlayTest::Tap(const std::string& name) {
    Json button;
    WaitUntil("the button " + name, [&] {
        // Each check keeps the new sighting and compares it with the one before, which is null the
        // first time. The tap below therefore uses the latest position.
        const Json before = std::exchange(button, FindButton(name));
        return HoldsStill(before, button);
    });
    TapAt(button);
}

void PlayTest::TapAt(const Json& thing) {
    Send(fmt::format("tap {} {}", thing.at("x").get<int>(), thing.at("y").get<int>()));
}

bool PlayTest::HasPanel(const std::string& name) const {
    return std::ranges::any_of(_seen.at("panels"), [&](const Json& panel) { return panel == name; });
}

bool PlayTest::Shows(std::string_view part) const {
    return std::ranges::any_of(_seen.at("texts"),
                               [&](const Json& text) { return Contains(text.get<std::string>(), part); });
}

std::vector<Json> PlayTest::Journal(std::string_view service, std::string_view call) const {
    return ReadJournal(_folder / kJournalFile, service, call);
}

std::string PlayTest::GameLog() const {
    return Files::ReadIfExists(_folder / kLogFile).value_or("");
}

Json PlayTest::FindButton(const std::string& name) const {
    Json frontmost;
    for (const Json& button : _seen.at("buttons")) {
        // Later matches replace earlier ones, so the last button of that name in the report wins.
        if (button["name"] == name) frontmost = button;
    }
    return frontmost;
}

void PlayTest::Fail(const std::string& what) const {
    throw std::runtime_error(fmt::format("{}. Last seen: {}", what, DumpJson(_seen)));
}

}  // namespace vialto::test
