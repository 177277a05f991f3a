#include "game_frames.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>

#include "../../tools/drive/report.hpp"
#include "../bare/bare_scene.hpp"
#include "app/launch.hpp"
#include "base/files.hpp"
#include "base/json.hpp"
#include "base/workers.hpp"
#include "desktop/host/device_setup.hpp"
#include "engine/input/input.hpp"
#include "engine/render/raster_count.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/frame_loop.hpp"
#include "figures.hpp"
#include "framework/archive/data_client.hpp"
#include "game/solver/solver.hpp"
#include "support/report_reading.hpp"

namespace vialto::bench {
namespace {

constexpr Seconds kFrame{1.0 / 60};
constexpr int kSteadyFrames = 600;
constexpr int kIdleFrames = 120;
/// A tap starts a move this often, so that a ball is nearly always on its way.
constexpr int kTapEvery = 6;
constexpr int kWarmUpTaps = 8;
constexpr int kPatienceFrames = 60 * 30;
constexpr int kLookEvery = 6;
constexpr int kLullFrames = 18;
constexpr int kAfterwardFrames = 90;
constexpr int kMoveAttempts = 3;
constexpr double kSteadyBound = 1.5;
constexpr double kSlowestBound = 10;

using Stopwatch = std::chrono::steady_clock;

double Milliseconds(Stopwatch::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

/// The real disk, counting every call.
class CountingFiles final : public FileSystem {
public:
    int64_t Touches() const { return _touches.load(); }

    std::optional<uint64_t> Size(const Path& file) override { return Count(), FileSystem::Size(file); }
    std::string Read(const Path& file) override { return Count(), FileSystem::Read(file); }
    std::vector<Path> List(const Path& folder) override { return Count(), FileSystem::List(folder); }
    void Write(const Path& file, std::string_view bytes) override { Count(), FileSystem::Write(file, bytes); }
    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Count(), FileSystem::WriteAt(file, offset, bytes);
    }
    void Sync(const Path& fileOrFolder) override { Count(), FileSystem::Sync(fileOrFolder); }
    void Rename(const Path& from, const Path& to) override { Count(), FileSystem::Rename(from, to); }
    void Remove(const Path& file) override { Count(), FileSystem::Remove(file); }
    void CreateFolders(const Path& folder) override { Count(), FileSystem::CreateFolders(folder); }

private:
    void Count() { _touches.fetch_add(1); }

    std::atomic<int64_t> _touches{0};
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface MakeSurface() {
    return {SDL_CreateRGBSurfaceWithFormat(0, kWindow.x, kWindow.y, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface};
}

/// Where one frame of the game spent its time.
struct Costs {
    double update = 0;
    double draw = 0;
    int64_t rasters = 0;
    double rastering = 0;
    int64_t copies = 0;
    int64_t blended = 0;
};

/// Frames of the game and of the bare scene, taken in turn.
struct Times {
    std::vector<double> game;
    std::vector<double> bare;
    std::vector<Costs> costs;
};

/// The whole game in this process on a virtual clock, drawn by the software renderer, with the bare scene drawn on a
/// surface of its own after each of its frames.
class Host {
public:
    Host(const Path& folder, std::shared_ptr<CountingFiles> files, int level, int seed);

    /// One frame of each, timed apart. Waiting for the workers isn't timed: in the window they run beside the frame.
    void Frame();
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    Times Take() { return std::exchange(_times, {}); }

    Json Look() const { return drive::Report(); }
    /// `point` counts from the top left, as in the report.
    void Tap(Vec2 point);
    void WaitUntil(const std::string& what, const std::function<bool(const Json&)>& condition);
    /// Waits for a button of that name which holds still, and taps it.
    void TapButton(const std::string& name);
    /// Taps on past whatever is up until a board stands ready.
    void ReachBoard();
    void Quit() { _phone->lifeCycle.Quit(); }
    /// From now on the bare scene copies what the game's next frame copies.
    void CopyNextFrame();

private:
    std::shared_ptr<ManualTimeSource> _time;
    desktop::Phone* _phone = nullptr;
    Surface _gameSurface = MakeSurface();
    Surface _bareSurface = MakeSurface();
    std::optional<Renderer> _renderer;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> _bareDevice{nullptr, SDL_DestroyRenderer};
    std::optional<BareScene> _bare;
    Times _times;
    int64_t _frames = 0;
};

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

Host::Host(const Path& folder, std::shared_ptr<CountingFiles> files, int level, int seed) {
    const Path data = folder / "data";
    std::string records = nimbra::DataClient::ToBytes("key_gold", 0);
    for (const char* key : {"key_max_level", "key_arrived_normal_level", "key_passed_normal_level"}) {
        records += nimbra::DataClient::ToBytes(key, level - 1);
    }
    Files::WriteAtomically(data / "Preferences/key_user_config.prefs", records);
    Files::WriteAtomically(folder / "device.json", DeviceOverlay(seed));
    Files::Use(std::move(files));

    app::Launch& launch = app::Launch::Prepare({.dataFolder = data, .deviceFile = folder / "device.json"});
    _time = desktop::UseVirtualTime(launch.Device());
    desktop::Phone& phone = *(_phone = &launch.Claim(/*attended=*/false));
    desktop::SetScreen(phone.device, kWindow);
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
    const int64_t rasters = RasterCount::Total();
    const auto rastering = RasterCount::TotalTime();
    const auto start = Stopwatch::now();
    FrameLoop::Step();
    const auto updated = Stopwatch::now();
    _renderer->DrawFrame();
    const auto gameEnd = Stopwatch::now();
    _times.costs.push_back({.update = Milliseconds(updated - start),
                            .draw = Milliseconds(gameEnd - updated),
                            .rasters = RasterCount::Total() - rasters,
                            .rastering = Milliseconds(RasterCount::TotalTime() - rastering),
                            .copies = _renderer->LastFrame().copies,
                            .blended = _renderer->LastFrame().blendedPixels});
    _bare->DrawFrame();
    const auto bareEnd = Stopwatch::now();
    ++_frames;
    _times.game.push_back(Milliseconds(gameEnd - start));
    _times.bare.push_back(Milliseconds(bareEnd - gameEnd));
}

void Host::CopyNextFrame() {
    Workers::WaitIdle();
    _time->Advance(kFrame);
    FrameLoop::Step();
    const std::vector<PaintedCopy> copies = _renderer->DrawRecordedFrame();
    _bare.reset();
    _bare.emplace(*_bareDevice, copies);
    ++_frames;
}

void Host::Tap(Vec2 point) {
    const Vec2 at = drive::Flipped(point);
    Input::FeedPointerDown(at);
    Frame();
    Input::FeedPointerUp(at);
    Frame();
}

void Host::WaitUntil(const std::string& what, const std::function<bool(const Json&)>& condition) {
    fmt::print(stderr, "Waiting for {}, {} frames in\n", what, _frames);
    for (int waited = 0;; waited += kLookEvery) {
        const Json seen = Look();
        if (condition(seen)) return;
        if (waited >= kPatienceFrames)
            throw std::runtime_error(fmt::format("Waited in vain for {}. Last seen: {}", what, DumpJson(seen)));
        Frames(kLookEvery);
    }
}

void Host::TapButton(const std::string& name) {
    Json button;
    WaitUntil("the button " + name, [&](const Json& seen) {
        const Json before = std::exchange(button, FindButton(seen, name));
        return !button.is_null() && before == button;
    });
    Tap(PointOf(button));
}

void Host::ReachBoard() {
    WaitUntil("a board to play on", [&](const Json& seen) {
        for (const std::string& way : test::WaysOn(seen.at("panels"))) {
            const Json button = FindButton(seen, way);
            if (button.is_null()) continue;
            Tap(PointOf(button));
            Frames(kLullFrames);
            return false;
        }
        if (!test::IsBoardReady(seen)) return false;
        Frames(kLullFrames);
        return test::IsBoardReady(Look());
    });
}

size_t BallsIn(const Json& seen, size_t tube) {
    return seen.at("tubes").at(tube).at("balls").get<std::string>().size();
}

/// Plays the board out, and times from the last move until the victory, or the ad before it, can be left.
Times Win(Host& host) {
    const Json start = host.Look();
    const auto path = game::Solve(test::BoardOf(start));
    if (!path || path->empty()) throw std::runtime_error("No way to sort " + DumpJson(start));
    // The first tap may only put down a ball that was left raised, which the report doesn't show.
    const auto move = [&](size_t from, size_t to) {
        const Json seen = host.Look();
        for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
            host.Tap(PointOf(seen.at("tubes").at(from)));
            host.Frames(kTapEvery);
            host.Tap(PointOf(seen.at("tubes").at(to)));
            host.WaitUntil("the balls to land", [](const Json& now) { return now.at("state") != "Executing"; });
            if (host.Look().at("tubes") != seen.at("tubes")) return;
        }
        throw std::runtime_error(fmt::format("Nothing moved from {} to {}: {}", from, to, DumpJson(seen)));
    };
    for (size_t step = 1; step < path->size(); ++step) {
        const game::SolverTransition& transition = (*path)[step];
        const auto target = static_cast<size_t>(transition.toBottleIndex);
        const game::SolverBottleData& wanted = transition.DoneSolverState.bottles[target];
        const auto goal = static_cast<size_t>(wanted.NowCapacity() - wanted.GetZeroCount());
        if (step + 1 == path->size()) host.Take();
        // A run stops at a hidden ball, so one step may take several moves.
        while (BallsIn(host.Look(), target) < goal) move(transition.fromBottleIndex, target);
    }
    // The victory, or the ad that comes before it.
    host.WaitUntil("the victory", [](const Json& seen) {
        return !FindButton(seen, "next").is_null() || !FindButton(seen, "close").is_null();
    });
    host.Frames(kAfterwardFrames);
    return host.Take();
}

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
    const Costs& costs = times.costs[std::ranges::max_element(times.game) - times.game.begin()];
    return fmt::format(
        "; the slowest updated for {:.2f} ms and drew for {:.2f} ms, and rasterised {} in {:.2f} ms, workers included; "
        "it made {} copies and blended {} pixels, {:.1f} screens",
        costs.update, costs.draw, costs.rasters, costs.rastering, costs.copies, costs.blended,
        static_cast<double>(costs.blended) / (kWindow.x * kWindow.y));
}

}  // namespace

void MeasureGameFrames(const Path& folder, int level, int seed) {
    const auto files = std::make_shared<CountingFiles>();
    Host host(folder, files, level, seed);
    host.ReachBoard();

    // Balls on their way: the top ball of a full tube goes to an empty one and back, again and again.
    const Json board = host.Look();
    const Json& tubes = board.at("tubes");
    std::optional<size_t> full;
    std::optional<size_t> empty;
    for (size_t tube = 0; tube < tubes.size(); ++tube) {
        const size_t balls = BallsIn(board, tube);
        if (!full && balls == tubes[tube].at("size").get<size_t>()) full = tube;
        if (!empty && balls == 0) empty = tube;
    }
    if (!full || !empty) throw std::runtime_error("No full and empty tube on " + DumpJson(board));
    const Vec2 taps[] = {PointOf(tubes[*full]), PointOf(tubes[*empty]), PointOf(tubes[*empty]), PointOf(tubes[*full])};
    int flying = 0;
    const auto shuttle = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const Vec2 at = drive::Flipped(taps[frame / kTapEvery % std::size(taps)]);
            if (frame % kTapEvery == 0) Input::FeedPointerDown(at);
            if (frame % kTapEvery == 1) Input::FeedPointerUp(at);
            host.Frame();
            if (host.Look().at("state") == "Executing") ++flying;
        }
    };
    shuttle(kWarmUpTaps * kTapEvery);
    // Against the same pictures at the same sizes: the board, the highlights, the bar above it and the banner.
    host.CopyNextFrame();
    host.Take();
    flying = 0;
    const int64_t rastersBefore = RasterCount::Total();
    const int64_t touchesBefore = files->Touches();
    shuttle(kSteadyFrames);
    const Times steady = host.Take();
    const int64_t rasters = RasterCount::Total() - rastersBefore;
    const int64_t touches = files->Touches() - touchesBefore;

    host.WaitUntil("the balls to rest", [](const Json& seen) { return seen.at("state") == "Waiting"; });
    host.Frames(kLullFrames);
    const int64_t idleRastersBefore = RasterCount::Total();
    const int64_t idleTouchesBefore = files->Touches();
    host.Take();
    host.Frames(kIdleFrames);
    const Times idle = host.Take();
    const int64_t idleRasters = RasterCount::Total() - idleRastersBefore;
    const int64_t idleTouches = files->Touches() - idleTouchesBefore;

    const double bare = Median(steady.bare);
    Ratio(fmt::format("frame of {} tubes, balls in flight", tubes.size()), Median(steady.game), bare, kSteadyBound,
          fmt::format("medians of {} frames, a ball moving in {}; {} rasterised, {} file calls", steady.game.size(),
                      flying, rasters, touches));
    Ratio(
        fmt::format("frame of {} tubes at rest", tubes.size()), Median(idle.game), Median(idle.bare), kSteadyBound,
        fmt::format("medians of {} frames; {} rasterised, {} file calls", idle.game.size(), idleRasters, idleTouches));
    const bool untouched = rasters + idleRasters == 0 && touches + idleTouches == 0;
    fmt::print("{:<44} {} rasterised, {} file calls (none of either) {}\n", "steady frames, in flight and at rest",
               rasters + idleRasters, touches + idleTouches, untouched ? "ok" : "MISSED");

    std::vector<std::pair<std::string, Times>> changes;
    changes.emplace_back("a win", Win(host));
    host.ReachBoard();
    changes.emplace_back("a level change", host.Take());
    // The board's way to the shop is through the settings.
    host.TapButton("settings");
    host.Frames(kLullFrames);
    host.Take();
    host.TapButton("shop");
    host.Frames(kAfterwardFrames);
    changes.emplace_back("the shop's opening", host.Take());
    host.ReachBoard();
    for (const char* button : {"settings", "language", "language_de"}) host.TapButton(button);
    host.Frames(kLullFrames);
    host.Take();
    host.TapButton("confirm");
    host.Frames(kAfterwardFrames);
    changes.emplace_back("a language change", host.Take());
    for (const auto& [name, times] : changes) {
        Ratio("slowest frame over " + name, Slowest(times), bare, kSlowestBound,
              fmt::format("{} frames{}", times.game.size(), CostsOfSlowest(times)));
    }
    host.Quit();
}

}  // namespace vialto::bench
