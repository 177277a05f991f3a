/*
 * Lays the pages in a row behind a clipping window and slides the row to bring one of them into
 * view. `OnCreate` takes the pages that `BuildFrame` made and hangs them under a container of its
 * own. `ShowPage`, called by the base whenever a page is rendered, moves that container and the
 * bar behind the tabs and sets the title.
 */
#include "game/ui/shop/shop_panel.hpp"

#include <utility>

#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/language_settings.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/timer_controller.hpp"
#include "game/ui/shop/free_coin_face.hpp"
#include "game/ui/shop/shop_sub_view.hpp"

namespace vialto::game {

namespace {

constexpr float kViewWidth = 1000;
constexpr Seconds kSlideTime = 500ms;

}  // namespace

void ShopPanel::OnCreate() {
    BasePanel::OnCreate();
    const Frame frame = BuildFrame({});
    _title = kit::Text(frame.title, "", theme::kTitle).Fill();
    _activeBarImage = kit::Pill(frame.tabs, Color::Rgb(0x4F66F0)).Size(kTabPitch - 12, 108);
    _activeBarImage->Object().SetAsFirstSibling();
    // Each of these calls puts its object first among the siblings, so the wide pill, moved last,
    // comes before the bar, and the bar before the tabs.
    kit::Pill(frame.tabs).Fill().Object().SetAsFirstSibling();

    // The pages lie side by side behind a window as wide as one of them.
    frame.pages.With<ClipArea>().Box().SetAnchors(Anchor::kBottom, Anchor::kTop);
    frame.pages.Size(kViewWidth, frame.pages->Size().y);
    _viewContainer = kit::Group(frame.pages, "ViewContainer");
    for (float x = 0; const auto& view : ShopViews()) {
        view->Object().SetParent(&_viewContainer->Object(), false);
        // Opposite insets shift a page without changing its width: the third gets 2000 on the left
        // and -2000 on the right.
        Ui(*view).Fill({.left = x, .right = -x});
        x += kViewWidth;
    }

    const auto freeCoins = kit::PrimaryButton(frame.topBar, "free_coins", "", kit::Tone::Gold);
    freeCoins.Size(330, 116).At(Anchor::kTop, -80, -130).With<FreeCoinFace>(*freeCoins).OnClick([this] {
        OnClickGoldIcon();
    });
}

void ShopPanel::ShowPage() {
    const auto page = static_cast<float>(PageIndex());
    // A slide still running from an earlier tap would pull the container towards another page.
    Tween::KillAll(*_viewContainer);
    Tween::MoveX(*_viewContainer, -kViewWidth * page, kSlideTime);
    // Page 0 puts the bar at -334, page 1 at 0 and page 2 at 334, matching the tabs.
    _activeBarImage->SetAnchoredPosition({kTabPitch * (page - 1), 0});

    _title->SetText("Error");
    for (const SkinKind& kind : kSkinKinds) {
        if (kind.page == PageIndex()) _title->SetText(LanguageSettings::GetLocalContent(kind.titleKey));
    }
}

void ShopPanel::OnClickGoldButton() {
    AudioManager::Instance().PlayButtonClick();
    AnalysisManager::SendNormalEvent("add_coin_click", {{"page", PageToStr()}});
    if (TimerController::InGoldCollingDown()) return;
    AdManager::TriggerReward("coin", {}, [self = Handle(this)] {
        // The panel may be gone when the ad ends; then neither the cooldown starts nor coins are
        // granted.
        if (!self) return;
        const nimbra::ArchiveBatch freeCoins;  // The cooldown and the coins, as one.
        TimerController::StartCountdown();
        self->OnGetCoin("shop");
    });
}

}  // namespace vialto::game
