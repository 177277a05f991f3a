// The game's memory in its own window, as a player's launch runs it: the window host on the main thread, on the wall
// clock and with sound, played round after round from a thread of its own, whose taps reach the host as the display's
// mouse events do and whose looks are taken on the main thread between two frames.
#include <SDL.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "../../tools/drive/report.hpp"
#include "app/launch.hpp"
#include "base/main_queue.hpp"
#include "base/memory_stats.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/host/window_host.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/frame_loop.hpp"
#include "framework/archive/data_client.hpp"
#include "game_frames.hpp"
#include "game_host.hpp"
#include "support/report_reading.hpp"

namespace vialto::bench {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;

/// The level of the first round, whose win opens the chest, with the wins before it.
constexpr int kLevel = 165;
constexpr int kWinsBeforeChest = 7;
/// The language of a phone, or a machine, that names none.
constexpr char kLocale[] = "en_US";
/// Rounds played when no length of play is asked for: enough for the first rounds to lie behind the last.
constexpr int kRounds = 3;
/// The frames of a rewarded ad, long enough for it to pay.
constexpr int kAdFrames = 60 * 6;
constexpr int kAdAttempts = 3;
/// What no frame drew for ten seconds is given back. A sample waits a second more, and, for a game that counts those
/// seconds in frames, as many frames as they hold at sixty a second, however slowly the frames come.
constexpr Stopwatch::duration kRestTime = 11s;
constexpr int64_t kRestFrames = 60 * 11;
constexpr Stopwatch::duration kRestLook = 100ms;
/// After the first round, the fullest sample of each round lies within this of the others'.
constexpr double kFlatBound = 3;
constexpr std::chrono::duration<double> kFrame{1.0 / 60};
/// A press and its release lie this far apart, as in a quick click.
constexpr Stopwatch::duration kPressTime = 50ms;
/// How long the main thread may take to come to a look.
constexpr Stopwatch::duration kAnswerPatience = 30s;
constexpr double kMb = 1 << 20;
/// At rest, the game takes no more of the processor than the bare program, give or take the noise.
constexpr double kRestBound = 1.25;

/// The processor time that this process has taken so far, of all its threads.
std::chrono::duration<double, std::milli> ProcessorTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return std::chrono::duration<double>(seconds(usage.ru_utime) + seconds(usage.ru_stime));
}

/// How far the fullest sample may lie above the bare program's: more for the larger window's screens and rasters.
double Bound() {
    return Window().x >= 1080 ? kLargeWindowMemoryBound : kWindowMemoryBound;
}

/// Runs `what` on the main thread between two frames, and gives what it gave or throws what it threw.
template <typename Result>
Result OnMain(std::function<Result()> what) {
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> answer = promise->get_future();
    MainQueue::Post([promise, what = std::move(what)] {
        try {
            promise->set_value(what());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    if (answer.wait_for(kAnswerPatience) != std::future_status::ready)
        throw std::runtime_error("The game's main thread did not come to a look");
    return answer.get();
}

/// A player at the window, from a thread other than the main one. Made and destroyed on the main thread.
class WindowPlayer final : public Player {
public:
    WindowPlayer() : _counting(FrameLoop::On(FramePhase::Cleanup).Subscribe([this] { _frames.fetch_add(1); })) {}

    Json Look() const override {
        return OnMain<Json>([] { return drive::Report(); });
    }

    /// Moves the mouse to the point, presses and releases it, as events of the window, which the host maps onto the
    /// screen as it maps the display's.
    void Tap(Vec2 point) override {
        const auto [window, at] = OnMain<std::pair<uint32_t, glm::ivec2>>([point] {
            // The window's number changes if choosing a renderer made it anew.
            SDL_Window* shown = nullptr;
            for (uint32_t id = 1; !shown && id < kWindowNumbers; ++id) shown = SDL_GetWindowFromID(id);
            if (!shown) throw std::runtime_error("The game has no window");
            glm::ivec2 size;
            SDL_GetWindowSize(shown, &size.x, &size.y);
            return std::pair(SDL_GetWindowID(shown), glm::ivec2(glm::round(point * Vec2(size) / Screen::Size())));
        });
        SDL_Event motion{};
        motion.motion = {.type = SDL_MOUSEMOTION, .windowID = window, .x = at.x, .y = at.y};
        SDL_PushEvent(&motion);
        for (const auto& [type, state] : kPressAndRelease) {
            SDL_Event button{};
            button.button = {.type = type,
                             .windowID = window,
                             .button = SDL_BUTTON_LEFT,
                             .state = state,
                             .clicks = 1,
                             .x = at.x,
                             .y = at.y};
            SDL_PushEvent(&button);
            std::this_thread::sleep_for(kPressTime);
        }
    }

    void Pause(int frames) override { std::this_thread::sleep_for(frames * kFrame); }

    /// The frames that the host has run so far.
    int64_t Frames() const { return _frames.load(); }

private:
    static constexpr uint32_t kWindowNumbers = 16;
    static constexpr std::pair<uint32_t, uint8_t> kPressAndRelease[] = {{SDL_MOUSEBUTTONDOWN, SDL_PRESSED},
                                                                        {SDL_MOUSEBUTTONUP, SDL_RELEASED}};

    std::atomic<int64_t> _frames{0};
    Subscription _counting;
};

/// Memory at the board, each time it is reached, by round.
class BoardMemory {
public:
    explicit BoardMemory(WindowPlayer& player) : _player(player) {}

    /// Waits until the board takes taps again, lets it rest for as long as what went unseen takes to be given back,
    /// by the wall clock and in frames, and takes its memory and the processor time that the rest took.
    void AtBoard(const std::string& after) {
        _player.ReachBoard();
        const auto reached = Stopwatch::now();
        const auto busy = ProcessorTime();
        const int64_t frames = _player.Frames();
        while (Stopwatch::now() - reached < kRestTime || _player.Frames() - frames < kRestFrames) {
            std::this_thread::sleep_for(kRestLook);
        }
        const std::chrono::duration<double> rested = Stopwatch::now() - reached;
        const double restMsPerSecond = (ProcessorTime() - busy).count() / rested.count();
        const int64_t restFrames = _player.Frames() - frames;
        const Memory now = MemoryNow();
        const auto [rasters, textures, heap] = OnMain<std::tuple<double, Texture::Held, MemoryStats>>([] {
            return std::tuple(static_cast<double>(RasterCache::HeldBytes()) / kMb, Texture::HeldBytes(),
                              MemoryStats::Now());
        });
        _samples.push_back({after, _round, now, restMsPerSecond});
        fmt::print(stderr,
                   "Round {}, at the board after {}, rested {:.1f} s and {} frames, {:.1f} ms/s of processor time: "
                   "resident {:.1f} MB, anonymous {:.1f} MB, fonts {:.1f} MB, the graphics driver's libraries {:.1f} "
                   "MB, shared with the display {:.1f} MB; rasters kept {:.1f} MB, textures' pixels in memory "
                   "{:.1f} MB and on the graphics device {:.1f} MB, heap in use {:.1f} MB, free in the heap {:.1f} "
                   "MB\n",
                   _round, after, rested.count(), restFrames, restMsPerSecond, now.resident, now.anonymous, now.fonts,
                   now.driver, now.shared, rasters, static_cast<double>(textures.inMemory) / kMb,
                   static_cast<double>(textures.onDevice) / kMb, static_cast<double>(heap.heapUsed) / kMb,
                   static_cast<double>(heap.Unused()) / kMb);
    }

    void NextRound() { ++_round; }
    int Round() const { return _round; }

    struct Sample {
        std::string after;
        int round = 0;
        Memory memory;
        double restMsPerSecond = 0;
    };
    /// The sample with the most resident memory, of one round or of all from `round` on.
    const Sample& Fullest(int round, bool onwards = false) const {
        const auto counts = [&](const Sample& sample) {
            return onwards ? sample.round >= round : sample.round == round;
        };
        const Sample* fullest = nullptr;
        for (const Sample& sample : _samples) {
            if (counts(sample) && (!fullest || sample.memory.resident > fullest->memory.resident)) fullest = &sample;
        }
        if (!fullest) throw std::logic_error(fmt::format("No sample in round {}", round));
        return *fullest;
    }
    const Sample& Last() const { return _samples.back(); }
    /// The median processor time at rest over every sample but the launch's.
    double MedianRest() const {
        std::vector<double> rests;
        for (const Sample& sample : _samples) {
            if (sample.round > 0) rests.push_back(sample.restMsPerSecond);
        }
        return Median(rests);
    }

private:
    WindowPlayer& _player;
    int _round = 0;
    std::vector<Sample> _samples;
};

void TapWhenShown(Player& player, const std::string& button, const std::string& panel) {
    player.TapButton(button);
    player.WaitUntil("the panel " + panel, [&](const Json& seen) {
        return test::OnItsWay(seen).empty() && !seen.at("panels").empty() && seen.at("panels").back() == panel;
    });
}

/// Taps `button` until a rewarded ad shows, lets it pay and closes it. False if none came.
bool WatchAd(Player& player, const std::string& button) {
    for (int attempt = 0; attempt < kAdAttempts; ++attempt) {
        player.TapButton(button);
        player.Pause(kLullFrames);
        player.WaitUntil("the ad or its toast", [](const Json& seen) {
            return !test::IsCovered(seen) || !FindButton(seen, "ad_click").is_null();
        });
        if (FindButton(player.Look(), "ad_click").is_null()) continue;
        player.Pause(kAdFrames);
        player.TapButton("close");
        return true;
    }
    return false;
}

/// One round: every panel that the board leads to, each closed back to the board, which then gives its memory; a
/// rewarded ad; then the board played out, through the victory and whatever follows it, to the next level's board.
void PlayRound(WindowPlayer& player, BoardMemory& memory) {
    player.TapButton("settings");
    memory.AtBoard("the settings");
    TapWhenShown(player, "settings", "Setting");
    TapWhenShown(player, "language", "Language");
    player.TapButton("close");
    memory.AtBoard("the language list");
    TapWhenShown(player, "settings", "Setting");
    TapWhenShown(player, "shop", "SkinShop_New");
    player.TapButton("close");
    memory.AtBoard("the shop");
    TapWhenShown(player, "settings", "Setting");
    TapWhenShown(player, "shop", "SkinShop_New");
    TapWhenShown(player, "coins", "GetCoin");
    player.TapButton("close");
    memory.AtBoard("the coin dialog");
    if (WatchAd(player, "add_tube")) memory.AtBoard("a rewarded ad");
    PlayOut(player, [] {});
    memory.AtBoard("a win");
}

/// Plays rounds for `minutes` of the wall clock, or `kRounds` if none, and prints the memory of each and of all.
void PlayRounds(WindowPlayer& player, double minutes, const WindowBare& bare) {
    BoardMemory memory(player);
    memory.AtBoard("the launch");
    const std::string where = fmt::format("{}×{}, {}", Window().x, Window().y, bare.renderer);
    const auto start = Stopwatch::now();
    const auto played = [&] { return std::chrono::duration<double, std::ratio<60>>(Stopwatch::now() - start).count(); };
    do {
        memory.NextRound();
        const int level = player.Look().at("level").get<int>();
        PlayRound(player, memory);
        const BoardMemory::Sample& fullest = memory.Fullest(memory.Round());
        const BoardMemory::Sample& won = memory.Last();
        fmt::print(
            "{:<66} {:+6.1f} MB, after {}; at the next level's board {:+6.1f} MB, {:.2f} × bare's processor time at "
            "rest; {:.1f} minutes in\n",
            fmt::format("round {}, level {}, {}: the fullest over bare", memory.Round(), level, where),
            fullest.memory.resident - bare.resident, fullest.after, won.memory.resident - bare.resident,
            won.restMsPerSecond / bare.restMsPerSecond, played());
        std::fflush(stdout);
    } while (memory.Round() < kRounds || played() < minutes);

    const BoardMemory::Sample& fullest = memory.Fullest(1, /*onwards=*/true);
    const auto print = [&](const std::string& name, double game, double base) {
        const double above = game - base;
        fmt::print(
            "{:<66} {:7.1f} MB  bare {:7.1f} MB  {:+6.1f} MB (at most +{} MB) {}   the fullest, round {} after {}\n",
            name, game, base, above, Bound(), above <= Bound() ? "ok" : "MISSED", fullest.round, fullest.after);
    };
    const std::string over = fmt::format("in its window, {}, {} rounds", where, memory.Round());
    print("resident memory " + over, fullest.memory.resident, bare.resident);
    print("resident memory less fonts " + over, fullest.memory.resident - fullest.memory.fonts, bare.resident);
    fmt::print("{:<66} {:7.1f} MB  bare {:7.1f} MB  {:+6.1f} MB\n", "anonymous memory " + over,
               fullest.memory.anonymous, bare.anonymous, fullest.memory.anonymous - bare.anonymous);
    // From the second round on, as the first makes what every later one keeps.
    double least = fullest.memory.resident;
    for (int round = 2; round <= memory.Round(); ++round) {
        least = std::min(least, memory.Fullest(round).memory.resident);
    }
    const double spread = memory.Fullest(2, /*onwards=*/true).memory.resident - least;
    fmt::print("{:<66} {:6.1f} MB (at most {} MB) {}   between the fullest samples of rounds 2 to {}\n",
               "growth " + over, spread, kFlatBound, spread <= kFlatBound ? "ok" : "MISSED", memory.Round());
    const double rest = memory.MedianRest() / bare.restMsPerSecond;
    fmt::print("{:<66} {:7.1f} ms/s bare {:7.1f} ms/s {:6.2f} × (at most {}) {}   the median of every sample's rest\n",
               "board at rest " + over, memory.MedianRest(), bare.restMsPerSecond, rest, kRestBound,
               rest <= kRestBound ? "ok" : "MISSED");
    std::fflush(stdout);
}

}  // namespace

void MeasureWindowMemory(const Path& folder, double minutes, const WindowBare& bare) {
    const Path data = PrepareLaunch(folder, kLevel, 1,
                                    nimbra::DataClient::ToBytes("key_chest_level_count", kWinsBeforeChest), kStartTime);
    // A player's launch speaks the machine's language; the figures speak one, wherever they are taken.
    Json device = ParseJson(Files::Read(folder / "device.json"));
    device["locale"] = kLocale;
    Files::WriteAtomically(folder / "device.json", DumpJson(device));
    app::Launch& launch = app::Launch::Prepare({.dataFolder = data, .deviceFile = folder / "device.json"});
    desktop::UseRealTime(launch.Device());
    const desktop::Display display;
    desktop::WindowHost window(display, launch.Claim(/*attended=*/true));
    launch.Start();
    WindowPlayer player;
    std::exception_ptr failure;
    std::thread playing([&] {
        try {
            PlayRounds(player, minutes, bare);
        } catch (...) {
            failure = std::current_exception();
        }
        MainQueue::Post([] { FrameLoop::RequestQuit(); });
    });
    window.Run();
    playing.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vialto::bench
