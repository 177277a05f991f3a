#include "game_frames.hpp"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../../tools/drive/report.hpp"
#include "engine/input/input.hpp"
#include "engine/render/raster_count.hpp"
#include "figures.hpp"
#include "game_host.hpp"

namespace vialto::bench {
namespace {

constexpr int kSteadyFrames = 600;
constexpr int kIdleFrames = 120;
/// A tap starts a move this often, so that a ball is nearly always on its way.
constexpr int kTapEvery = 6;
constexpr int kWarmUpTaps = 8;
constexpr double kSteadyBound = 1.5;

/// Plays the board out, and times from the last move until the victory, or the ad before it, can be left.
Times Win(Host& host) {
    PlayOut(host, [&] { host.Take(); });
    // The victory, or the ad that comes before it.
    host.WaitUntil("the victory", [](const Json& seen) {
        return !FindButton(seen, "next").is_null() || !FindButton(seen, "close").is_null();
    });
    host.Frames(kAfterwardFrames);
    return host.Take();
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
    ShareBare(bare);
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
