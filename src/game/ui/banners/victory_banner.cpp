/*
 * Shows a praise word over a finished level and leads on to the victory dialog. One animator clip
 * sets the pace: its last moment calls Close, which reports the finish, hands over to the ad
 * manager and, in its callback, swaps this banner for the dialog. The word itself is chosen when
 * the panel begins.
 */
#include "game/ui/banners/victory_banner.hpp"

#include <array>
#include <string>

#include "base/random.hpp"
#include "engine/animator/animator.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/language_settings.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/tools/screen_parts.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {
namespace {

// The words as the game has always shipped them, "BRILIANT" too.
constexpr std::array kPraise{"BRAVO",     "AMAZING",  "INCREDIBLE", "YOU DID IT",  "COOL",
                             "WELL DONE", "FABULOUS", "AWESOME",    "NICELY DONE", "BRILIANT"};
constexpr Seconds kLength = 1300ms;

}  // namespace

void VictoryBanner::OnCreate() {
    CreateShown();
    const auto content = kit::Slot(Object(), "Content", 1080, 300).At(0, 120);
    const auto halo = Halo(content, 1100);
    Effect(content, "confetti_burst")->Play();
    const auto word = kit::Text(content, "", theme::kDisplay).Size(940, 240);
    _victoryText = word;
    // The word has settled at 380 ms and the halo at 500 ms. The content stays opaque until 1300 -
    // 180 = 1120 ms, then fades out as the clip ends. Close hangs on the same length, so a changed
    // kLength moves the fade and the closing together.
    Object().Add<Animator>().AddState(
        "Praise", AnimationClip(kLength)
                      .Track(ScaleOf(halo), {{0s, 0.3f}, {500ms, 1, Ease::OutCubic}})
                      .Track(ScaleOf(word), {{0s, 0.2f}, {380ms, 1, Ease::OutBack}})
                      .Track(RotationOf(word), {{0s, 12}, {380ms, 0, Ease::OutBack}})
                      .Track(AlphaOf(content), {{0s, 0}, {120ms, 1}, {kLength - 180ms, 1}, {kLength, 0}})
                      .At(kLength, [this] { Close(); }));
}

void VictoryBanner::OnBegin() {
    // Ten words make 0 to 9 the valid indices, so Range has to leave its upper bound out. The word
    // is drawn in every language but shown only in English.
    const std::string praise = kPraise[static_cast<size_t>(Random::Range(0, static_cast<int>(kPraise.size())))];
    const bool english = localization::GlobalState::Instance().LocaleLanguage() == localization::LocalLanguage::English;
    _victoryText->SetText(english ? praise + "!" : LanguageSettings::GetLocalContent("Victory_Text"));
    _victoryText->SetUpperCase(IsCjkLanguage());
}

void VictoryBanner::Close() {
    auto parameters = LevelParameters();
    // Asked before the trigger below, so the event tells whether an ad could play at that moment.
    parameters.insert(parameters.begin(), {"is_ad", AdManager::CanPlayInter() ? "true" : "false"});
    AnalysisManager::SendNormalEvent("all_color_finish", parameters);

    AdManager::InterstitialTrigger("win", [banner = Handle(*this)] {
        // The callback may come after the banner has gone; then nothing is popped and no victory
        // dialog is pushed from here.
        if (!banner) return;
        UIManager::Instance().Pop(banner.Get(), {},
                                  [](BasePanel&) { UIManager::Instance().PushPanel(PanelType::Victory); });
    });
}

}  // namespace vialto::game
