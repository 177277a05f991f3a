// The game's memory in a real window: at the board after every panel, and over a long run of play.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/memory_stats.hpp"
#include "engine/render/raster_cache.hpp"
#include "framework/archive/data_client.hpp"
#include "game_frames.hpp"
#include "game_host.hpp"
#include "support/report_reading.hpp"

namespace vialto::bench {
namespace {

/// The level of the panels' walk, whose win opens the chest, with the wins before it.
constexpr int kLevel = 165;
constexpr int kWinsBeforeChest = 7;
/// The frames of a rewarded ad, long enough for it to pay.
constexpr int kAdFrames = 60 * 6;
constexpr int kAdAttempts = 3;
/// How often the long run prints its memory, in minutes of play.
constexpr double kLongSampleMinutes = 1;
constexpr double kMb = 1 << 20;
/// A second at the board past the ten seconds in which the pictures that no frame draws are given back.
constexpr int kRestFrames = static_cast<int>(RasterCache::kFramesUnseen) + 60;

/// Where the game stands in its play, in seconds.
double PlayTime(const Json& seen) {
    return seen.at("time").get<double>();
}

/// Memory at the board, each time it is reached.
class BoardMemory {
public:
    explicit BoardMemory(Host& host) : _host(host) {}

    /// Waits until the board takes taps again, lets it rest as long as what went unseen takes to be given back, and
    /// takes its memory, and the times of the frames since the last sample. The host keeps a record of every frame
    /// until it is taken, which in a long run would grow by some 0.3 MB a minute of play and be counted as the game's.
    void AtBoard(const std::string& after) {
        _host.ReachBoard();
        _host.Frames(kRestFrames);
        const Times times = _host.Take();
        const Memory now = MemoryNow();
        _samples.push_back({after, now});
        const MemoryStats heap = MemoryStats::Now();
        fmt::print(stderr,
                   "At the board after {}: resident {:.1f} MB, anonymous {:.1f} MB, fonts {:.1f} MB; rasters kept "
                   "{:.1f} MB, heap {:.1f} MB of which in use {:.1f} MB; {} frames since, median {:.2f} ms, slowest "
                   "{:.1f} ms\n",
                   after, now.resident, now.anonymous, now.fonts, static_cast<double>(RasterCache::HeldBytes()) / kMb,
                   static_cast<double>(heap.heap) / kMb, static_cast<double>(heap.heapUsed) / kMb, times.game.size(),
                   Median(times.game), Slowest(times));
    }

    const Memory& Last() const { return _samples.back().memory; }
    /// The sample with the most resident memory.
    std::pair<std::string, Memory> Fullest() const {
        const auto fullest = std::ranges::max_element(
            _samples, [](const Sample& a, const Sample& b) { return a.memory.resident < b.memory.resident; });
        return {fullest->after, fullest->memory};
    }

private:
    struct Sample {
        std::string after;
        Memory memory;
    };
    Host& _host;
    std::vector<Sample> _samples;
};

void TapWhenShown(Host& host, const std::string& button, const std::string& panel) {
    host.TapButton(button);
    host.WaitUntil("the panel " + panel, [&](const Json& seen) {
        return test::OnItsWay(seen).empty() && !seen.at("panels").empty() && seen.at("panels").back() == panel;
    });
}

/// Taps `button` until a rewarded ad shows, lets it pay and closes it. False if none came.
bool WatchAd(Host& host, const std::string& button) {
    for (int attempt = 0; attempt < kAdAttempts; ++attempt) {
        host.TapButton(button);
        host.Frames(kLullFrames);
        host.WaitUntil("the ad or its toast", [](const Json& seen) {
            return !test::IsCovered(seen) || !FindButton(seen, "ad_click").is_null();
        });
        if (FindButton(host.Look(), "ad_click").is_null()) continue;
        host.Frames(kAdFrames);
        host.TapButton("close");
        return true;
    }
    return false;
}

/// Every panel that the board leads to, each closed back to the board, which then gives its memory; then the board
/// played out, through the victory and whatever follows it, to the next board.
void VisitPanels(Host& host, BoardMemory& memory) {
    host.TapButton("settings");
    memory.AtBoard("the settings");
    TapWhenShown(host, "settings", "Setting");
    TapWhenShown(host, "language", "Language");
    host.TapButton("close");
    memory.AtBoard("the language list");
    TapWhenShown(host, "settings", "Setting");
    TapWhenShown(host, "shop", "SkinShop_New");
    host.TapButton("close");
    memory.AtBoard("the shop");
    TapWhenShown(host, "settings", "Setting");
    TapWhenShown(host, "shop", "SkinShop_New");
    TapWhenShown(host, "coins", "GetCoin");
    host.TapButton("close");
    memory.AtBoard("the coin dialog");
    if (WatchAd(host, "add_tube")) memory.AtBoard("a rewarded ad");
    PlayOut(host, [] {});
    memory.AtBoard("a win");
}

}  // namespace

void MeasureWindowMemory(const Path& folder, double minutes, const WindowBare& bare) {
    Host host(folder, std::make_shared<CountingFiles>(), kLevel, 1,
              nimbra::DataClient::ToBytes("key_chest_level_count", kWinsBeforeChest), kStartTime, /*inWindow=*/true);
    BoardMemory memory(host);
    memory.AtBoard("the launch");
    const double start = PlayTime(host.Look());
    const Memory first = memory.Last();
    VisitPanels(host, memory);
    const auto [after, fullest] = memory.Fullest();
    const auto print = [&](const std::string& name, double game, double base) {
        const double above = game - base;
        fmt::print("{:<66} {:7.1f} MB  bare {:7.1f} MB  {:+6.1f} MB (at most +{} MB) {}   the fullest, after {}\n",
                   name, game, base, above, kWindowMemoryBound, above <= kWindowMemoryBound ? "ok" : "MISSED", after);
    };
    const std::string where =
        fmt::format("in a window of {}×{}, {}, at the board after every panel", Window().x, Window().y, bare.renderer);
    print("resident memory " + where, fullest.resident, bare.resident);
    print("resident memory less fonts " + where, fullest.resident - fullest.fonts, bare.resident);
    fmt::print("{:<66} {:7.1f} MB  bare {:7.1f} MB  {:+6.1f} MB\n", "anonymous memory " + where, fullest.anonymous,
               bare.anonymous, fullest.anonymous - bare.anonymous);
    std::fflush(stdout);
    if (minutes <= 0) return host.Quit();

    // A long run: the same panels and a win, again and again, with the memory at the board once a minute of play.
    fmt::print("{:<66} {:>8} {:>10} {:>10} {:>10} {:>10}\n", "long run, " + bare.renderer + ": minutes of play",
               "resident", "anonymous", "fonts", "heap used", "rasters");
    double nextSample = 0;
    Memory firstLong = first;
    double firstMinute = -1;
    for (;;) {
        const double played = (PlayTime(host.Look()) - start) / 60;
        if (played >= nextSample) {
            const Memory now = memory.Last();
            if (firstMinute < 0 && played >= kLongSampleMinutes) {
                firstLong = now;
                firstMinute = played;
            }
            fmt::print("{:<66} {:8.1f} {:10.1f} {:10.1f} {:10.1f} {:10.1f}\n", fmt::format("  {:.1f}", played),
                       now.resident, now.anonymous, now.fonts, static_cast<double>(MemoryStats::Now().heapUsed) / kMb,
                       static_cast<double>(RasterCache::HeldBytes()) / kMb);
            std::fflush(stdout);
            nextSample = played + kLongSampleMinutes;
            if (played >= minutes) break;
        }
        VisitPanels(host, memory);
    }
    const Memory last = memory.Last();
    fmt::print("{:<66} resident {:+6.1f} MB, anonymous {:+6.1f} MB, from minute {:.1f} to the end\n",
               "long run, " + bare.renderer + ": growth", last.resident - firstLong.resident,
               last.anonymous - firstLong.anonymous, firstMinute);
    std::fflush(stdout);
    host.Quit();
}

}  // namespace vialto::bench
