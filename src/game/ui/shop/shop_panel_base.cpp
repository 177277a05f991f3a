/*
 * Builds the common frame of the shop and runs it from opening to teardown. `BuildFrame` has to
 * come before `Init`, which subscribes to coin and skin events, prepares the pages and renders the
 * start page. A tab tap changes `_pageIndex` and goes through `RenderPage`, where the derived
 * class shows the page and the base loads it. Coins come back as events: a reward is granted
 * through `OnGetCoin`, and a changed amount updates the counter and the tiles.
 */
#include "game/ui/shop/shop_panel_base.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/prop_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/home/home_controller.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"
#include "game/ui/shop/shop_sub_view.hpp"

namespace vialto::game {

ShopPanelBase::Frame ShopPanelBase::BuildFrame(const ShopTabButton::Look& tabLook) {
    kit::Backdrop(Object(), Color::Rgb(0x191A48));
    kit::Picture(Object(), "glow", Color::Rgb(0x5A4BD8, 0.55f)).Size(2200).At(Anchor::kTop, 0, -200);
    const auto safe = kit::Safe(Object());
    const Frame frame{.title = kit::Slot(safe, "Title", 900, 150).At(Anchor::kTop, 0, -280),
                      .tabs = kit::Slot(safe, "Tabs", 3 * kTabPitch, 120).At(Anchor::kTop, 0, -450),
                      .pages = kit::AboveBanner(safe, "Pages", {.top = 524}),
                      .topBar = kit::Group(safe, "TopBar")};

    // The order has to match `SkinKind::page`, because `_pageIndex` picks from this list directly.
    _shopViews = {AddUi<BottleSubView>(frame.pages, "BottleSubView").Fill(),
                  AddUi<BackSubView>(frame.pages, "BackSubView").Fill(),
                  AddUi<BallSubView>(frame.pages, "BallSubView").Fill()};
    for (const SkinKind& kind : kSkinKinds) {
        const auto tab = AddUi<ShopTabButton>(frame.tabs, fmt::format("tab_{}", kind.name),
                                              LanguageSettings::GetLocalContent(kind.titleKey), tabLook);
        // The middle tab sits at 0 and its neighbours one pitch away: pages 0, 1 and 2 give -334,
        // 0 and 334.
        tab.Size(kTabPitch - 26, 108).At(kTabPitch * static_cast<float>(kind.page - 1), 0);
        _navigationBars.push_back(tab.OnClick([this, page = kind.page] { OnPageChanged(page); }));
    }
    kit::IconButton(frame.topBar, "close", "back")
        .At(Anchor::kTopLeft, theme::kMargin + theme::kIconButtonSize / 2, -130)
        .OnClick(Close);
    _gold = kit::CoinPill(frame.topBar).OnClick([this] { OnClickGoldIcon(); });
    return frame;
}

void ShopPanelBase::Init(bool isHome, int startPage, int unlockIndex) {
    LogUtils::ShopLog(_initLog);
    _isHome = isHome;
    AnalysisManager::SendNormalEvent("collection_pv", {{"from", isHome ? "home" : "game"}});
    _gold->SetAmount(PropSettings::GoldAmount());

    UIEventHandler& bus = UIEventHandler::Instance();
    // Drops the subscriptions of an earlier `Init`, so that one reward is not granted twice.
    _listeners.clear();
    _listeners.push_back(
        bus.Register<std::string>(UIEventID::OnCoinDialogReward, [this](const std::string& from) { OnGetCoin(from); }));
    _listeners.push_back(bus.Register<int>(UIEventID::OnCoinUpdate, [this](int amount) { OnGoldChanged(amount); }));
    for (const SkinKind& kind : kSkinKinds) {
        _listeners.push_back(GameArchive::Instance().ShopConfig().OnChanged(kind.type).Subscribe([](int) {
            // The shop also opens from the home screen, where there may be no game to redraw in
            // the new skin.
            if (GameController* game = GameController::Instance()) game->ResetRender();
        }));
    }
    for (const auto& view : _shopViews) view->InitView();

    // Set before rendering, since `RenderPage` and `ShowPage` read the page from this field.
    _pageIndex = startPage;
    RenderPage(unlockIndex);
}

// A page outside the list, or one that no longer exists, counts as filled. A negative index
// becomes a huge `size_t` and so falls outside as well.
bool ShopPanelBase::IsFilledIn() const {
    const auto page = static_cast<size_t>(_pageIndex);
    return page >= _shopViews.size() || !_shopViews[page] || _shopViews[page]->IsFilled();
}

void ShopPanelBase::OnTeardown() {
    for (const auto& view : _shopViews) {
        // A page may have been destroyed before the panel is torn down, hence the test of each
        // handle.
        if (view) view->ReleaseView();
    }
    _listeners.clear();
    // Lowers the count only for a shop opened from home, as only that opener has raised it.
    if (_isHome) --HomeController::AudioMask;
}

void ShopPanelBase::RenderPage(int locationIndex) {
    ShowPage();
    for (size_t page = 0; page < _shopViews.size(); ++page) {
        const bool isCurrent = std::cmp_equal(page, _pageIndex);
        _navigationBars[page]->SetType(isCurrent ? NavigationType::Active : NavigationType::Inactive);
        if (!isCurrent) continue;
        // Loading comes first, but its icons may arrive later; `Location` then keeps the index
        // until the tiles are filled.
        _shopViews[page]->LoadView();
        _shopViews[page]->Location(locationIndex);
    }
}

void ShopPanelBase::OnPageChanged(int index) {
    AudioManager::Instance().PlayButtonClick();
    LogUtils::ShopLog(fmt::format("click page bar - {}", index));
    // `exchange` returns the page shown so far, so a tap on the current tab renders nothing. The
    // -1 points out no skin, which leaves a twinkle that is already playing alone.
    if (std::exchange(_pageIndex, index) != index) RenderPage(-1);
}

// Throws `std::out_of_range` with this text if `_pageIndex` names no page.
const char* ShopPanelBase::PageToStr() const {
    return KindOfPage(_pageIndex, "error type id in shop panel click").name;
}

void ShopPanelBase::OnClickGoldIcon() {
    AudioManager::Instance().PlayButtonClick();
    GetCoinDialog::Open(GetCoinDialog::kCoinTypeID, 0, "coin_add");
}

void ShopPanelBase::OnGetCoin(const std::string& from) {
    GetCoinDialog::Grant(PageToStr(), from, _gold->IconObject());
}

// If the flying coins report 500 while a purchase has left 300, the counter shows 300. The tiles
// are refreshed on each such step.
void ShopPanelBase::OnGoldChanged(int amount) {
    // Coins that are still flying count up to a sum of which a purchase may have spent some meanwhile.
    _gold->SetAmount(std::min(amount, PropSettings::GoldAmount()));
    for (const auto& view : _shopViews) view->RefreshView();
}

void ShopPanelBase::Close() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().Pop();
}

}  // namespace vialto::game
