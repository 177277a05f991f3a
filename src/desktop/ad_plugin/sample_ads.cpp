/*
 * Builds the sample banner and fullscreen ad from kit widgets, each on a layer of its own that
 * outlives scene changes. The ad's number picks the product shown. A banner rebuilds its whole
 * content in SetAd, for a new ad or a changed screen, and its frames add up the time until it asks
 * for a refresh. A fullscreen ad adds up watched time, which brings its close button, its reward
 * and its own closing. Both tell their owner through events.
 */
#include "desktop/ad_plugin/sample_ads.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "desktop/life_cycle.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"

namespace vialto::desktop {
namespace {

constexpr int kBannerOrder = 15'000;
constexpr int kFullscreenOrder = 30'000;
constexpr Seconds kCloseButtonDelay = 1s;
constexpr char kSampleMark[] = "Sample ad";

struct Product {
    const char* art;
    const char* name;
    const char* tagline;
    Color ground;
};

constexpr Product kProducts[] = {
    {"ads/tea", "Slow Leaf Tea", "A calmer cup between levels", Color::Rgb(0x14463F)},
    {"ads/trails", "Paper Trails", "Maps for your next long walk", Color::Rgb(0x4A2545)},
    {"ads/radio", "Moonbeam Radio", "Soft music for late puzzles", Color::Rgb(0x1B2F5E)},
};

// Wraps the number round the table: of three products, ad 7 shows the one at 7 % 3 = 1, Paper
// Trails. Consecutive numbers show different products.
const Product& ProductOf(int adNumber) {
    return kProducts[static_cast<size_t>(adNumber) % std::size(kProducts)];
}

SceneObject& CreateLayer(std::string name, int order) {
    SceneObject& layer = Canvas::Create(std::move(name), order).Object();
    layer.KeepAcrossScenes();
    return layer;
}

TextStyle Sized(TextStyle style, float size, Align align = Align::Center) {
    style.size = size;
    style.align = align;
    style.wrap = false;
    return style;
}

Ui<Image> SampleMark(SceneObject& parent, float height) {
    const auto pill = kit::Pill(parent, theme::kNight.WithAlpha(0.55f)).Size(height * 3.7f, height);
    TextStyle style = Sized(theme::kCaption, height * 0.52f);
    style.color = theme::kGold;
    kit::Text(pill, kSampleMark, style).Fill();
    return pill;
}

/// Picture, words and mark side by side.
void FillStrip(SceneObject& card, const Product& product, Vec2 size) {
    const float h = size.y;
    // The 2.6 heights kept from the words hold the picture on their left and the mark on their
    // right. On a 640 by 100 card the words run from 108 to 488, and the mark, 125.8 wide and 16
    // from the edge, begins at 498.2.
    const float textWidth = size.x - h * 2.6f;
    kit::Picture(card, product.art).Size(h * 0.76f).At(Anchor::kLeft, h * 0.52f);
    const auto addLine = [&](const char* text, const TextStyle& style, float y) {
        kit::Text(card, text, style).Size(textWidth, h * 0.42f).Pivot(Anchor::kLeft).At(Anchor::kLeft, h * 1.08f, y);
    };
    addLine(product.name, Sized(theme::kHeading, h * 0.31f, Align::Start), h * 0.17f);
    addLine(product.tagline, Sized(theme::kBody, h * 0.22f, Align::Start), -h * 0.2f);
    SampleMark(card, h * 0.34f).Pivot(Anchor::kRight).At(Anchor::kRight, -h * 0.16f);
}

/// Mark, picture and words above one another.
void FillBox(SceneObject& card, const Product& product, Vec2 size) {
    const float h = size.y;
    SampleMark(card, h * 0.08f).Pivot(Anchor::kTopLeft).At(Anchor::kTopLeft, h * 0.04f, -h * 0.04f);
    kit::Picture(card, product.art).Size(h * 0.5f).At(0, h * 0.1f);
    kit::Text(card, product.name, Sized(theme::kHeading, h * 0.095f)).Size(size.x, h * 0.13f).At(0, -h * 0.26f);
    kit::Text(card, product.tagline, Sized(theme::kBody, h * 0.06f)).Size(size.x, h * 0.1f).At(0, -h * 0.38f);
}

constexpr float kBaselineDpi = 160;

/// As many as on an upright screen of the design's proportions, whatever the screen's shape. The game's screens are
/// made for such a phone and drawn at the design scale, by the height on a wider screen: a banner of so many dp
/// there would grow against the board, to more than the strip at the bottom that every screen leaves for it, and in
/// a window that lies on its side to more than the board's own width.
float DesignUnitsPerDp() {
    // At 480 dpi a dp is 3 pixels, so with a shorter side of 1440 pixels a 320 dp banner takes
    // 960, or two thirds of the design's width, whichever way the screen lies.
    const Vec2 size = Screen::Size();
    return Screen::Dpi() / kBaselineDpi * kDesignSize.x / std::min(size.x, size.y);
}

Vec2 AnchorOf(BannerPosition position) {
    if (position == BannerPosition::Top) return Anchor::kTop;
    return position == BannerPosition::Center ? Anchor::kCenter : Anchor::kBottom;
}

// In dp, with up as positive, so a top margin counts negative. In the centre the margins pull
// against each other: 30 below and 10 above lift the banner by 20.
float OffsetOf(const BannerLayout& layout) {
    if (layout.position == BannerPosition::Top) return -layout.topMargin;
    return layout.position == BannerPosition::Center ? layout.bottomMargin - layout.topMargin : layout.bottomMargin;
}

}  // namespace

std::set<std::string> SampleBanner::Words() {
    std::set<std::string> words;
    for (const Product& product : kProducts) words.insert({product.name, product.tagline});
    return words;
}

SampleBanner& SampleBanner::Create(const BannerLayout& layout, int adNumber, Seconds refresh) {
    auto& banner = CreateLayer("SampleBanner", kBannerOrder).Add<SampleBanner>(layout, refresh);
    banner.SetAd(adNumber);
    return banner;
}

void SampleBanner::OnCreate() {
    // A phone lays its banner out again when it turns, in the same frame as the app's own screens.
    Screen::Changed().Subscribe(*this, [this] { SetAd(_adNumber); });
}

void SampleBanner::SetAd(int adNumber) {
    _adNumber = adNumber;
    // The old content goes at once, so that it doesn't stand beside the new. The time seen is left
    // alone: laying the banner out again for a turned screen doesn't put off its refresh.
    if (_content) _content->DestroyNow();
    const Product& product = ProductOf(adNumber);
    Vec2 size = _layout.size * DesignUnitsPerDp();
    if (_layout.adaptive) size.x = Screen::Size().x / Screen::DesignScale();
    const Vec2 anchor = AnchorOf(_layout.position);

    const auto safe = kit::Safe(Object());
    _content = safe;
    const auto button = AddUi<Button>(safe, "ad_banner")
                            .Size(size.x, size.y)
                            .Pivot(anchor)
                            .At(anchor, 0, OffsetOf(_layout) * DesignUnitsPerDp())
                            .OnClick([this] { Clicked.Raise(); });
    constexpr float kGap = 5;
    const auto card = kit::Tile(button, product.ground).Fill(Insets::All(kGap));
    // 320 by 50 is a strip, as 320 is above 100, and 300 by 250 a box, as 300 is below 500. The
    // card inside loses 5 units on each side.
    const bool isStrip = size.x > 2 * size.y;
    (isStrip ? FillStrip : FillBox)(card, product, size - 2 * kGap);
}

// A refresh of zero or less turns refreshing off. The count restarts from zero, so time beyond the
// interval is dropped.
void SampleBanner::OnFrame() {
    _seen += Clock::GameDelta();
    if (_refresh <= 0s || _seen < _refresh) return;
    _seen = 0s;
    RefreshDue.Raise();
}

SampleFullscreenAd& SampleFullscreenAd::Create(const LifeCycle& lifeCycle, const Options& options) {
    SceneObject& layer = CreateLayer("SampleFullscreenAd", kFullscreenOrder);
    layer.RunWhilePaused();
    return layer.Add<SampleFullscreenAd>(lifeCycle, options);
}

void SampleFullscreenAd::OnCreate() {
    constexpr float kAllButInvisible = 1.0f / 255;
    _unseen = Object().Add<CanvasGroup>();
    _unseen->SetAlpha(kAllButInvisible);
    _unseen->SetInteractable(false);
    _cameAt = Clock::FrameCount();
    const Product& product = ProductOf(_options.adNumber);
    kit::Backdrop(Object(), product.ground);
    const auto safe = kit::Safe(Object());

    kit::Picture(safe, "glow", Color::White().WithAlpha(0.3f)).Size(1300).At(0, 250);
    kit::Picture(safe, product.art).Size(620).At(0, 250).With<kit::PopIn>();
    kit::Text(safe, product.name, Sized(theme::kTitle, 96)).Size(960, 130).At(0, -200);
    kit::Text(safe, product.tagline, Sized(theme::kBody, 52)).Size(960, 80).At(0, -315);
    const auto more = kit::PrimaryButton(safe, "ad_click", "Learn more", kit::Tone::Gold).At(0, -530);
    more.OnClick([this, more] {
        more->SetCaption("Only a sample!");
        Clicked.Raise();
    });

    constexpr float kTopRow = -(theme::kMargin + theme::kIconButtonSize / 2);
    SampleMark(safe, 76).Pivot(Anchor::kLeft).At(Anchor::kTopLeft, theme::kMargin, kTopRow);
    _closeButton = kit::IconButton(safe, "close", "close", kit::Tone::Slate)
                       .At(Anchor::kTopRight, kTopRow, kTopRow)
                       .OnClick([this] { Close(); });
    // A rewarded ad can be closed from the start, even before its reward; the other kind hides the
    // button until a second has been watched.
    if (_options.rewardAfter) {
        BuildCountdown(safe);
    } else {
        _closeButton->SetActive(false);
    }
}

void SampleFullscreenAd::BuildCountdown(SceneObject& parent) {
    _countdown = kit::ProgressBar(parent, kit::Tone::Green).Size(760, 84).At(Anchor::kBottom, 0, 170);
    _countdown->SetFillAmount(0);
}

void SampleFullscreenAd::OnFrame() {
    if (_unseen) {
        // The frame of creation is not counted as watched; the next frame makes the ad visible and
        // lets it take taps.
        if (Clock::FrameCount() == _cameAt) return;
        _unseen->SetAlpha(1);
        _unseen->SetInteractable(true);
        _unseen = {};
    }
    if (_lifeCycle.IsMinimised()) return;
    // A frame that spans the player's absence must not count as watching.
    constexpr Seconds kLongestFrame = 250ms;
    _watched += std::min(Clock::RealDelta(), kLongestFrame);

    if (_watched >= kCloseButtonDelay) _closeButton->SetActive(true);
    if (_options.rewardAfter && !_rewarded) CountDown();
    // Comes last, since Close destroys this object, and after CountDown, so that with both times
    // at 5 s the reward is raised before the closing.
    if (_options.closeAfter && _watched >= *_options.closeAfter) Close();
}

// Needs rewardAfter to be set. With 5 s to watch and 1.6 s watched, 3.4 s are left: the caption
// rounds up to 4, and the bar stands at 0.32. The _rewarded flag keeps OnFrame from calling it
// again, so the reward is raised once.
void SampleFullscreenAd::CountDown() {
    const Seconds left = *_options.rewardAfter - _watched;
    _rewarded = left <= 0s;
    _countdown->SetFillAmount(_rewarded ? 1 : static_cast<float>(_watched / *_options.rewardAfter));
    _countdown->Caption().SetText(_rewarded ? "Reward earned" : fmt::format("Reward in {} s", std::ceil(left.count())));
    if (_rewarded) Rewarded.Raise();
}

// Closed is a member of the object destroyed here, so it has to be raised first. Destroying at
// once leaves no later frame to close the ad again.
void SampleFullscreenAd::Close() {
    Closed.Raise();
    Object().DestroyNow();
}

}  // namespace vialto::desktop
