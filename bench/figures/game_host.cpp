/*
 * Runs the game inside the benchmark process and offers the means to play and measure it. A launch
 * folder is prepared first, then the host starts the game on a virtual clock that moves only when
 * a frame is stepped. Waiting, button search and board play are written against the abstract
 * player, so they work through its looks, taps and pauses whichever host stands behind it. Looks
 * are JSON reports, and what a caller decides rests on comparing one report with another. Frame
 * times gather in the host until they are taken, and the helpers at the end condense them.
 */
#include "game_host.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "../../tools/drive/report.hpp"
#include "app/launch.hpp"
#include "base/workers.hpp"
#include "desktop/host/device_setup.hpp"
#include "engine/input/input.hpp"
#include "engine/render/raster_count.hpp"
#include "engine/scene/frame_loop.hpp"
#include "framework/archive/data_client.hpp"
#include "game/solver/solver.hpp"
#include "support/report_reading.hpp"

namespace vialto::bench {
namespace {

constexpr Seconds kFrame{1.0 / 60};
// Thirty seconds of game time at sixty frames a second. With a look every 6 frames, a wait gives
// up at its 301st look.
constexpr int kPatienceFrames = 60 * 30;
constexpr int kLookEvery = 6;
constexpr int kMoveAttempts = 3;

using Stopwatch = std::chrono::steady_clock;

double Milliseconds(Stopwatch::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

SDL_Surface* MakeSurface() {
    return SDL_CreateRGBSurfaceWithFormat(0, Window().x, Window().y, 32, SDL_PIXELFORMAT_RGB888);
}

}  // namespace

// The last match wins, as later entries in the list lie further in front. Without a match the
// result stays null, which callers must check before asking for its place.
Json FindButton(const Json& seen, const std::string& name) {
    Json frontmost;
    for (const Json& button : seen.at("buttons")) {
        if (button.at("name") == name) frontmost = button;
    }
    return frontmost;
}

Vec2 PointOf(const Json& thing) {
    return {thing.at("x").get<float>(), thing.at("y").get<float>()};
}

Path PrepareLaunch(const Path& folder, std::optional<int> level, int seed, const std::string& records, int64_t start) {
    const Path data = folder / "data";
    // Without a level no profile is written, so whatever the folder already holds decides how the
    // game starts.
    if (level) {
        std::string profile = nimbra::DataClient::ToBytes("key_gold", 0) + records;
        // Level 165 stores 164 under all three keys, so that 165 is the next one to play.
        for (const char* key : {"key_max_level", "key_arrived_normal_level", "key_passed_normal_level"}) {
            profile += nimbra::DataClient::ToBytes(key, *level - 1);
        }
        Files::WriteAtomically(data / "Preferences/key_user_config.prefs", profile);
    }
    Files::WriteAtomically(folder / "device.json", DeviceOverlay(seed, start));
    return data;
}

// The launch files are written before the counting file system is installed, so these writes don't
// show in its count. The surfaces are declared ahead of the renderers that draw on them, and so
// outlive them at destruction.
Host::Host(const Path& folder, std::shared_ptr<CountingFiles> files, std::optional<int> level, int seed,
           const std::string& records, int64_t start)
    : _gameSurface(MakeSurface(), SDL_FreeSurface), _bareSurface(MakeSurface(), SDL_FreeSurface) {
    const Path data = PrepareLaunch(folder, level, seed, records, start);
    Files::Use(std::move(files));

    app::Launch& launch = app::Launch::Prepare({.dataFolder = data, .deviceFile = folder / "device.json"});
    _time = desktop::UseVirtualTime(launch.Device());
    desktop::Phone& phone = *(_phone = &launch.Claim(/*attended=*/false));
    desktop::SetScreen(phone.device, Window());
    launch.Start();
    phone.lifeCycle.SetWindowFocused(true);
    _renderer.emplace(SDL_CreateSoftwareRenderer(_gameSurface.get()), _gameSurface.get());
    _bareDevice.reset(SDL_CreateSoftwareRenderer(_bareSurface.get()));
    SDL_SetRenderDrawBlendMode(_bareDevice.get(), SDL_BLENDMODE_BLEND);
    _bare.emplace(*_bareDevice);
}

void Host::Frame() {
    Workers::WaitIdle();
    _time->Advance(kFrame);
    // These are running totals, so a frame's share is the difference between two readings. They
    // are read after the wait above, which keeps rasters left over from the previous frame out of
    // this one.
    const int64_t rasters = RasterCount::Total();
    const auto rastering = RasterCount::TotalTime();
    const auto start = Stopwatch::now();
    FrameLoop::Step();
    const auto updated = Stopwatch::now();
    _renderer->DrawFrame();
    const auto gameEnd = Stopwatch::now();
    // One entry goes in here for each entry in the game's times below; the slowest frame's costs
    // are later found by that shared index.
    _times.costs.push_back({.update = Milliseconds(updated - start),
                            .draw = Milliseconds(gameEnd - updated),
                            .rasters = RasterCount::Total() - rasters,
                            .rastering = Milliseconds(RasterCount::TotalTime() - rastering),
                            .copies = _renderer->LastFrame().copies,
                            .blended = _renderer->LastFrame().blendedPixels});
    _bare->DrawFrame();
    const auto bareEnd = Stopwatch::now();
    _times.game.push_back(Milliseconds(gameEnd - start));
    _times.bare.push_back(Milliseconds(bareEnd - gameEnd));
}

// Steps the game by one frame as well, but records no times for it.
void Host::CopyNextFrame() {
    Workers::WaitIdle();
    _time->Advance(kFrame);
    FrameLoop::Step();
    const std::vector<PaintedCopy> copies = _renderer->DrawRecordedFrame();
    _bare.reset();
    _bare.emplace(*_bareDevice, copies);
}

// Press and release are fed in separate frames, so a tap moves the game on by two frames, and both
// are timed.
void Host::Tap(Vec2 point) {
    const Vec2 at = drive::Flipped(point);
    Input::FeedPointerDown(at);
    Frame();
    Input::FeedPointerUp(at);
    Frame();
}

void Player::WaitUntil(const std::string& what, const std::function<bool(const Json&)>& condition) {
    fmt::print(stderr, "Waiting for {}\n", what);
    // Counts only the frames paused here. Frames that the condition itself lets pass, by tapping
    // or pausing, don't use up the patience.
    for (int waited = 0;; waited += kLookEvery) {
        const Json seen = Look();
        if (condition(seen)) return;
        if (waited >= kPatienceFrames)
            throw std::runtime_error(fmt::format("Waited in vain for {}. Last seen: {}", what, DumpJson(seen)));
        Pause(kLookEvery);
    }
}

Vec2 Player::StillButton(const std::string& name) {
    Json button;
    WaitUntil("the button " + name, [&](const Json& seen) {
        // Keeps the previous look's button while storing the new one. The first look can't
        // succeed, as there is nothing to compare with; two looks in a row must show the same
        // entry in every field.
        const Json before = std::exchange(button, FindButton(seen, name));
        return !button.is_null() && before == button;
    });
    return PointOf(button);
}

void Player::ReachBoard() {
    WaitUntil("a board to play on", [&](const Json& seen) {
        for (const std::string& way : test::WaysOn(seen.at("panels"))) {
            const Json button = FindButton(seen, way);
            if (button.is_null()) continue;
            Tap(PointOf(button));
            Pause(kLullFrames);
            // The panels have changed since this look, so a fresh one is needed before going on.
            return false;
        }
        if (!test::IsBoardReady(seen)) return false;
        // Something may still open over a board that has just become ready, so it must be ready
        // again after a lull.
        Pause(kLullFrames);
        return test::IsBoardReady(Look());
    });
}

Json Host::Look() const {
    return drive::Report();
}

Memory MemoryNow() {
    Memory memory;
    std::ifstream rollup("/proc/self/smaps_rollup");
    const std::map<std::string, double*> fields{
        {"Rss:", &memory.resident}, {"Pss:", &memory.proportional}, {"Anonymous:", &memory.anonymous}};
    for (std::string line; std::getline(rollup, line);) {
        std::istringstream words(line);
        // Takes the label and its number and ignores the unit. The summary's first line begins
        // with an address range, which matches no field.
        std::string field;
        double kilobytes = 0;
        words >> field >> kilobytes;
        if (fields.contains(field)) *fields.at(field) = kilobytes / 1024;
    }
    // Each mapping's header names its file; its "Rss:" line follows.
    std::ifstream maps("/proc/self/smaps");
    double* counted = nullptr;
    const auto has = [](const std::string& line, std::initializer_list<const char*> parts) {
        return std::ranges::any_of(parts, [&](const char* part) { return line.find(part) != std::string::npos; });
    };
    for (std::string line; std::getline(maps, line);) {
        if (line.empty()) continue;
        // A header starts with an address range, so a dash comes before its first space; a field
        // line such as "Rss: 2048 kB" has its colon there instead. Each header chooses the sum for
        // the lines below it, or none.
        if (line.find(':') > line.find(' ') || line.find('-') < line.find(' ')) {
            counted = has(line, {"/fonts/"})                                                     ? &memory.fonts
                      : has(line, {"/dri/", "libLLVM", "libgallium", "libGLX_mesa", "libglapi"}) ? &memory.driver
                      : has(line, {"SYSV", "/memfd:", "/dev/shm/"})                              ? &memory.shared
                                                                                                 : nullptr;
        } else if (counted && line.starts_with("Rss:")) {
            *counted += std::stod(line.substr(4)) / 1024;
        }
    }
    return memory;
}

// The report holds a tube's balls as a string with one character for each, so its length is their
// number.
size_t BallsIn(const Json& seen, size_t tube) {
    return seen.at("tubes").at(tube).at("balls").get<std::string>().size();
}

void PlayOut(Player& player, const std::function<void()>& beforeLastMove) {
    const Json start = player.Look();
    const auto path = game::Solve(test::BoardOf(start));
    if (!path || path->empty()) throw std::runtime_error("No way to sort " + DumpJson(start));
    // The first tap may only put down a ball that was left raised, which the report doesn't show.
    const auto move = [&](size_t from, size_t to) {
        // Taken once, before the first attempt, so every attempt is compared with the same
        // starting position.
        const Json seen = player.Look();
        for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
            player.Tap(PointOf(seen.at("tubes").at(from)));
            // A tap on the target while the ball still rises is not taken.
            player.WaitUntil("the ball to rise", [](const Json& now) { return now.at("state") != "Executing"; });
            player.Tap(PointOf(seen.at("tubes").at(to)));
            player.WaitUntil("the balls to land", [](const Json& now) { return now.at("state") != "Executing"; });
            // Any change in the tubes counts as a move. If nothing changed, the same pair is
            // tapped again, up to three times in all.
            if (player.Look().at("tubes") != seen.at("tubes")) return;
        }
        throw std::runtime_error(fmt::format("Nothing moved from {} to {}: {}", from, to, DumpJson(seen)));
    };
    for (size_t step = 1; step < path->size(); ++step) {
        const game::SolverTransition& transition = (*path)[step];
        const auto target = static_cast<size_t>(transition.toBottleIndex);
        const game::SolverBottleData& wanted = transition.DoneSolverState.bottles[target];
        // How full the target must be after this step: a capacity of 4 with a zero count of 1
        // gives 3.
        const auto goal = static_cast<size_t>(wanted.NowCapacity() - wanted.GetZeroCount());
        // Stands outside the loop below, so it is called once even if the last step takes several
        // moves.
        if (step + 1 == path->size()) beforeLastMove();
        // A run stops at a hidden ball, so one step may take several moves.
        while (BallsIn(player.Look(), target) < goal) move(transition.fromBottleIndex, target);
    }
}

// Sorts its own copy. For an even count it takes the upper of the two middle values: 1, 2, 3, 4
// gives 3.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

double Slowest(const Times& times) {
    return times.game.empty() ? 0 : std::ranges::max(times.game);
}

/// Where the slowest frame spent its time. Rasterising may happen while updating or drawing, or on workers beside them.
std::string CostsOfSlowest(const Times& times) {
    if (times.game.empty()) return "";
    // Relies on both lists having the same length and order, so whoever joins or trims one must do
    // the same to the other. Of equally slow frames the first is taken.
    const Costs& costs = times.costs[std::ranges::max_element(times.game) - times.game.begin()];
    // Screens are blended pixels over the window's area: 1,843,200 pixels in a 720 by 1280 window
    // make 2.0.
    return fmt::format(
        "; the slowest updated for {:.2f} ms and drew for {:.2f} ms, and rasterised {} in {:.2f} ms, workers included; "
        "it made {} copies and blended {} pixels, {:.1f} screens",
        costs.update, costs.draw, costs.rasters, costs.rastering, costs.copies, costs.blended,
        static_cast<double>(costs.blended) / (Window().x * Window().y));
}

}  // namespace vialto::bench
