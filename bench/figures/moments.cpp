// The moments of play that change the screen, each timed frame by frame from what starts it until the screen has
// settled, against the bare scene of the fullest board.
#include <sys/resource.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/archive/data_client.hpp"
#include "game_frames.hpp"
#include "game_host.hpp"
#include "support/report_reading.hpp"

namespace vialto::bench {
namespace {

/// Frames at rest, at the start of a walk, for the bare scene's median.
constexpr int kBaseFrames = 60;
constexpr int kLaunchFrames = 60;
/// A frame at sixty a second.
constexpr double kFrameBudget = 1000.0 / 60;
/// Long enough for a rewarded ad to pay.
constexpr int kAdFrames = 60 * 6;
/// The coins of a reward count up for about two seconds.
constexpr int kCountingFrames = 150;
constexpr int kAdAttempts = 3;
/// The chest comes with every eighth win; this many have been.
constexpr int kWinsBeforeChest = 7;

using Until = std::function<bool(const Json&)>;

bool Settled(const Json& seen) {
    return test::OnItsWay(seen).empty();
}

/// Settled but for a board that waits under a panel to make its entrance.
bool SettledOver(const Json& seen) {
    const Json& arriving = seen.at("arriving");
    return seen.at("covers").empty() && seen.at("leaving").empty() && seen.at("state") != "Executing" &&
           std::ranges::all_of(arriving, [](const Json& thing) { return thing == "board"; });
}

bool Has(const Json& list, const std::string& name) {
    return std::ranges::find(list, Json(name)) != list.end();
}

/// A panel on top, settled.
Until Shows(std::string panel) {
    return [panel = std::move(panel)](const Json& seen) {
        return SettledOver(seen) && !seen.at("panels").empty() && seen.at("panels").back() == panel;
    };
}

Until BoardReady() {
    return [](const Json& seen) { return test::IsBoardReady(seen); };
}

double PeakResident() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void PrintMoment(const std::string& name, const Times& times, double bare) {
    const double slowest = Slowest(times);
    const auto over = std::ranges::count_if(times.game, [&](double frame) { return frame > kSlowestBound * bare; });
    const auto late = std::ranges::count_if(times.game, [](double frame) { return frame > kFrameBudget; });
    fmt::print("{:<66} {:7.2f} ms {:6.2f} × bare  {:3} of {:4} frames over {} × bare, {:3} over 16.7 ms  {}   {}\n",
               name, slowest, slowest / bare, over, times.game.size(), kSlowestBound, late, over == 0 ? "ok" : "MISSED",
               CostsOfSlowest(times));
    std::fflush(stdout);
}

/// Times moments one after another in one game, and watches its memory.
class Walk {
public:
    Walk(Host& host, std::string name, int level) : _host(host), _name(std::move(name)), _level(level) {}

    /// What this walk's frames are weighed against: the bare scene under the board's frames of the same run, or else
    /// the bare scene of the fullest board from here on.
    void TakeBare() {
        _host.Take();
        _host.Frames(kBaseFrames);
        _bare = SharedBare().value_or(Median(_host.Take().bare));
    }

    /// From here on the frames belong to the next moment.
    void Begin() { _host.Take(); }
    /// Ends the moment once `until` holds, and `afterward` frames later.
    void End(const std::string& moment, const Until& until = Settled, int afterward = kAfterwardFrames) {
        _host.WaitUntil(moment + " to end", until);
        _host.Frames(afterward);
        PrintMoment(moment, _host.Take(), _bare);
        Watch();
    }
    /// Taps the button, as a moment of its own.
    void Tap(const std::string& moment, const std::string& button, const Until& until = Settled,
             int afterward = kAfterwardFrames) {
        const Vec2 at = _host.StillButton(button);
        Begin();
        _host.Tap(at);
        End(moment, until, afterward);
    }

    /// Plays the board out, and times the last move until the victory stands, and an interstitial before it closing.
    void Win(const std::string& moment, const std::string& panel = "Victory") {
        PlayOut(_host, [this] { Begin(); });
        End(moment, [&](const Json& seen) { return Shows(panel)(seen) || test::IsCovered(seen); });
        if (!test::IsCovered(_host.Look())) return;
        _host.Frames(kAdFrames);
        Tap(fmt::format("interstitial ad, closing back to the victory (level {})", _level), "close", Shows(panel));
    }

    /// Taps `button` until a rewarded ad shows, and lets it play long enough to pay.
    void WatchAd(const std::string& button) {
        for (int attempt = 0;; ++attempt) {
            _host.TapButton(button);
            _host.Frames(kLullFrames);
            _host.WaitUntil("the ad or its toast", [](const Json& seen) {
                return !test::IsCovered(seen) || !FindButton(seen, "ad_click").is_null();
            });
            if (!FindButton(_host.Look(), "ad_click").is_null()) break;
            if (attempt + 1 == kAdAttempts) throw std::runtime_error("No rewarded ad came for " + button);
        }
        _host.Frames(kAdFrames);
    }

    void Finish() const {
        fmt::print(
            "{:<66} peak resident {:6.1f} MB; at its fullest resident {:6.1f} MB, proportional {:6.1f} MB, "
            "anonymous {:6.1f} MB, of it fonts' mapped pages {:5.1f} MB\n",
            "memory over the walk " + _name, PeakResident(), _fullest.resident, _fullest.proportional,
            _fullest.anonymous, _fullest.fonts);
        std::fflush(stdout);
        ShareMemory({.walk = _name,
                     .peak = PeakResident(),
                     .resident = _fullest.resident,
                     .proportional = _fullest.proportional,
                     .anonymous = _fullest.anonymous,
                     .fonts = _fullest.fonts});
    }

private:
    void Watch() {
        const Memory now = MemoryNow();
        if (now.resident > _fullest.resident) _fullest = now;
    }

    Host& _host;
    std::string _name;
    /// The first level played.
    int _level;
    double _bare = 1;
    Memory _fullest;
};

/// Level 165, whose win opens the chest: the settings, the language list, the shop, the coin dialog, a rewarded ad
/// closing back to the board, the victory, the chest and its claim, the coins of a rewarded ad counting, the next
/// level.
void WalkPanels(Host& host, Walk& walk) {
    walk.Tap("settings, arriving (the board's settings)", "settings", Shows("Setting"));
    walk.Tap("language list, arriving (from the settings)", "language", Shows("Language"));
    walk.Tap("language list, leaving (closed)", "close", Shows("Setting"));
    walk.Tap("settings, leaving (closed)", "close", BoardReady());
    host.TapButton("settings");
    host.WaitUntil("the settings", Shows("Setting"));
    walk.Tap("shop, arriving (from the settings)", "shop", Shows("SkinShop_New"));
    walk.Tap("coin dialog, arriving (the shop's coins)", "coins", Shows("GetCoin"));
    walk.Tap("coin dialog, leaving (closed)", "close", Shows("SkinShop_New"));
    walk.Tap("shop, leaving (closed)", "close");
    host.ReachBoard();

    walk.WatchAd("add_tube");
    walk.Tap("rewarded ad, closing back to the board (an extra tube)", "close", BoardReady());

    walk.Win("victory, arriving (from the last move, level 165)");
    walk.Begin();
    walk.End("chest, arriving (its bar filled)",
             [](const Json& seen) { return Shows("Chest")(seen) && !FindButton(seen, "claim").is_null(); });
    walk.Tap("chest, its claim (the chest leaving, coins flying and counting)", "claim",
             [](const Json& seen) { return Shows("Victory")(seen) && !FindButton(seen, "next").is_null(); });
    walk.Tap("coin dialog, arriving (the victory's coins)", "coins", Shows("GetCoin"));
    walk.WatchAd("get_coins");
    walk.Tap("rewarded ad, closing back to the victory (200 coins counting)", "close", Shows("Victory"),
             kCountingFrames);
    walk.Tap("victory, leaving (the next level arriving)", "next", BoardReady());
}

/// Level 11, whose win opens the special level: its entry, the special board, its quit, and level 12 with its skin
/// offer.
void WalkSpecial(Host& /*host*/, Walk& walk) {
    walk.Win("victory, arriving (from the last move, level 11)");
    walk.Tap("special entry, arriving (the victory's next, level 11)", "next", Shows("SpecialEntry"));
    walk.Tap("special entry, leaving (the special level arriving)", "play", BoardReady());
    walk.Tap("special quit, arriving (the board's back)", "back", Shows("SpecialQuit"));
    walk.Tap(
        "special quit, leaving (level 12 arriving)", "quit",
        [](const Json& seen) { return Has(seen.at("arriving"), "SkinReward") || Has(seen.at("panels"), "SkinReward"); },
        0);
    walk.Begin();
    walk.End("skin offer, arriving (level 12)", Shows("SkinReward"));
    walk.Tap("skin offer, leaving (later, level 12)", "later", BoardReady());
}

/// Level 31, whose win opens a special level; skipped, the next level offers a skin with a spinning glow.
void WalkOffer(Host& /*host*/, Walk& walk) {
    walk.Win("victory, arriving (from the last move, level 31)");
    walk.Tap("special entry, arriving (the victory's next, level 31)", "next", Shows("SpecialEntry"));
    walk.Tap(
        "special entry, leaving (skipped; the next level arriving)", "skip",
        [](const Json& seen) { return Has(seen.at("arriving"), "SkinReward") || Has(seen.at("panels"), "SkinReward"); },
        0);
    walk.Begin();
    walk.End("skin offer, arriving (after level 31, its special entry skipped)", Shows("SkinReward"));
    walk.Tap("skin offer, leaving (later, after level 31)", "later", BoardReady());
}

/// Level 4, whose win asks for a rating.
void WalkRating(Host& /*host*/, Walk& walk) {
    walk.Win("victory and rating prompt, arriving (from the last move, level 4)", "ScoreGuide");
    walk.Tap("rating prompt, leaving (closed)", "close", Shows("Victory"));
}

struct WalkPlan {
    int level;
    std::string records;
    void (*walk)(Host&, Walk&);
};

std::map<std::string, WalkPlan> Plans() {
    return {
        {"panels", {165, nimbra::DataClient::ToBytes("key_chest_level_count", kWinsBeforeChest), WalkPanels}},
        {"special", {11, {}, WalkSpecial}},
        {"rating", {4, {}, WalkRating}},
        {"offer", {31, {}, WalkOffer}},
    };
}

}  // namespace

std::vector<std::string> Walks() {
    std::vector<std::string> names;
    for (const auto& [name, plan] : Plans()) names.push_back(name);
    return names;
}

void MeasureMoments(const Path& folder, const std::string& walkName) {
    const auto plans = Plans();
    if (!plans.contains(walkName)) throw std::invalid_argument("No walk called " + walkName);
    const WalkPlan& plan = plans.at(walkName);
    Host host(folder, std::make_shared<CountingFiles>(), plan.level, 1, plan.records);
    host.ReachBoard();
    Walk walk(host, walkName, plan.level);
    walk.TakeBare();
    plan.walk(host, walk);
    walk.Finish();
    host.Quit();
}

void MeasureLaunchFrames(const Path& folder, bool warm) {
    // The warm launch comes a day after the cold one.
    constexpr int64_t kDay = 24 * 60 * 60;
    Host host(folder, std::make_shared<CountingFiles>(), std::nullopt, 1, {}, kStartTime + (warm ? kDay : 0));
    host.Frames(kLaunchFrames);
    const Times first = host.Take();
    const double bare = SharedBare().value_or(Median(first.bare));
    if (warm) {
        // The loading bar, the cover closing over it, and home arriving under the cover as it fades.
        host.WaitUntil("home", [](const Json& seen) { return Shows("Home")(seen) && Settled(seen); });
        host.Frames(kAfterwardFrames);
        Times all = host.Take();
        all.game.insert(all.game.begin(), first.game.begin(), first.game.end());
        all.costs.insert(all.costs.begin(), first.costs.begin(), first.costs.end());
        PrintMoment("launch, warm: from the first frame until home has settled", all, bare);
    } else {
        PrintMoment("launch, cold: the first second (the consent dialog arriving)", first, bare);
        // The loading bar, the cover closing over it, and the first board arriving under the cover as it fades.
        const Vec2 accept = host.StillButton("accept");
        host.Take();
        host.Tap(accept);
        host.WaitUntil("the first board", [](const Json& seen) { return Settled(seen) && seen.at("level") == 1; });
        host.Frames(kAfterwardFrames);
        PrintMoment("launch, cold: from the consent's accept until the first board has settled", host.Take(), bare);
        // A player who has passed a level is welcomed home at the next launch. The first level is one move: the lone
        // ball onto the other three.
        const Json board = host.Look();
        host.Tap(PointOf(board.at("tubes").at(1)));
        host.Frames(kLullFrames);
        host.Tap(PointOf(board.at("tubes").at(0)));
        host.WaitUntil("the first win", [](const Json& seen) { return seen.at("state") == "OnVictory"; });
        host.ReachBoard();
    }
    host.Quit();
}

}  // namespace vialto::bench
