#pragma once

#include <optional>
#include <set>
#include <string>

#include "base/clock.hpp"
#include "base/event.hpp"
#include "base/geometry.hpp"
#include "desktop/ad_plugin/ad_script.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas.hpp"

// What the plug-in draws in place of a network's ads: a few invented products, each marked as a sample. Which one an ad
// shows follows from its number. Each view is on a canvas of its own, above the game's, and survives scene loads.

namespace vialto {
namespace kit {
class Bar;
}
}  // namespace vialto

namespace vialto::desktop {

class LifeCycle;

/// Lengths are dp.
struct BannerLayout {
    Vec2 size{0, 0};
    /// As wide as the screen, whatever it is now: the width of `size` is the screen's when the layout was made.
    bool adaptive = false;
    BannerPosition position = BannerPosition::Bottom;
    float topMargin = 0;
    float bottomMargin = 0;
};

class SampleBanner final : public Component {
public:
    /// The words of every product, which a banner changes by itself at each refresh.
    static std::set<std::string> Words();

    static SampleBanner& Create(const BannerLayout& layout, int adNumber, Seconds refresh);

    SampleBanner(const BannerLayout& layout, Seconds refresh) : _layout(layout), _refresh(refresh) {}

    /// Shows that ad, laid out for the screen as it is now.
    void SetAd(int adNumber);

    Event<> Clicked;
    /// Raised each time it has been seen for the refresh interval, unless that is zero.
    Event<> RefreshDue;

private:
    void OnCreate() override;
    void OnFrame() override;

    BannerLayout _layout;
    Seconds _refresh;
    Seconds _seen{};
    int _adNumber = 0;
    Handle<SceneObject> _content;
};

/// An interstitial or a rewarded ad. It runs while the game is paused, but not while the player is away.
class SampleFullscreenAd final : public Component {
public:
    struct Options {
        int adNumber = 0;
        /// Makes it a rewarded ad, which counts this down and can be closed at any time.
        std::optional<Seconds> rewardAfter{};
        /// Makes it close by itself.
        std::optional<Seconds> closeAfter{};
    };

    static SampleFullscreenAd& Create(const LifeCycle& lifeCycle, const Options& options);

    SampleFullscreenAd(const LifeCycle& lifeCycle, const Options& options) : _lifeCycle(lifeCycle), _options(options) {}

    Event<> Clicked;
    Event<> Rewarded;
    /// Raised once, as it goes.
    Event<> Closed;

private:
    void OnCreate() override;
    void OnFrame() override;
    void BuildCountdown(SceneObject& parent);
    void CountDown();
    void Close();

    const LifeCycle& _lifeCycle;
    Options _options;
    /// Drawn all but invisible in the frame of its coming, so that workers make its pictures and letters for the next,
    /// which shows it.
    Handle<CanvasGroup> _unseen;
    int64_t _cameAt = 0;
    Seconds _watched{};
    bool _rewarded = false;
    Handle<SceneObject> _closeButton;
    Handle<kit::Bar> _countdown;
};

}  // namespace vialto::desktop
