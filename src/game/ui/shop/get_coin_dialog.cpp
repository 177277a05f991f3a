/*
 * Trades a rewarded ad for coins, at most once per cooldown. Open pushes the dialog and passes its
 * arguments to Init, and a finished ad starts the cooldown, pops the dialog and posts an event.
 * The coins come from whichever screen listens for that event and calls Grant, so an opener has to
 * be registered for it.
 */
#include "game/ui/shop/get_coin_dialog.hpp"

#include <array>
#include <stdexcept>

#include "engine/ui/kit/kit.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/prop_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/timer_controller.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/shop/free_coin_face.hpp"

namespace vialto::game {

using LanguageSettings::GetLocalContent;

void GetCoinDialog::Open(int typeID, int itemID, std::string from) {
    UIManager::Instance().PushPanel(PanelType::GetCoin, false, [=, from = std::move(from)](BasePanel& panel) {
        panel.As<GetCoinDialog>().Init(typeID, itemID, from);
    });
}

// Static, since it runs after the dialog has been popped: the listening screen supplies the page
// and the point on screen.
void GetCoinDialog::Grant(const std::string& page, const std::string& from, const SceneObject& goldPoint) {
    constexpr int kWorthOfFlyingCoin = 10;
    const int before = PropSettings::GetGold(kGoldAmount, page, from, true, false);
    UIManager::Instance().GetMultiGold(before, kGoldAmount, goldPoint.Position(), kWorthOfFlyingCoin);
}

void GetCoinDialog::OnCreate() {
    BasePanel::OnCreate();
    kit::Backdrop(Object());
    const auto frame = kit::Dialog(Object(), GetLocalContent("GetCoinPage_Title"), 1040);
    frame.close.OnClick([this] { Close(); });
    kit::Picture(frame.card, "glow", theme::kGold.WithAlpha(0.4f)).Size(700).At(0, 140);
    kit::Picture(frame.card, "coin_pile").At(0, 150);
    kit::Text(frame.card, GetLocalContent("GetCoinPage_Text")).Size(600, 200).At(0, -140);
    // The caption is left empty because FreeCoinFace writes it, along with icon and tone.
    const auto button = kit::PrimaryButton(frame.card, "get_coins", "").At(Anchor::kBottom, 0, 150);
    button.With<FreeCoinFace>(*button).OnClick([this] { OnClickGoldButton(); });
}

// The fields are set before the event because GetTypeStr reads _typeID, and it throws on an id
// without a name.
void GetCoinDialog::Init(int typeID, int itemID, std::string from) {
    _typeID = typeID;
    _itemID = itemID;
    _from = std::move(from);
    AnalysisManager::SendNormalEvent("get_coins_popshow",
                                     {{"type", GetTypeStr()}, {"from", _from}, {"number", std::to_string(_itemID)}});
}

void GetCoinDialog::OnClickGoldButton() {
    AudioManager::Instance().PlayButtonClick();
    // During the cooldown a tap makes its sound but is not reported and starts no ad.
    if (TimerController::InGoldCollingDown()) return;
    ReportClick("ad");
    // The dialog may be closed before the ad ends, so the callback takes a handle and its own copy
    // of `from`. In that case only the pop is skipped; the cooldown and the event still go ahead.
    AdManager::TriggerReward("coin_pop", {}, [self = Handle(this), from = _from] {
        // The cooldown and the coins, which the screen below grants, are in two files that land together or not at
        // all: a kill must not leave the cooldown running with no coins given.
        const nimbra::ArchiveBatch freeCoins;
        TimerController::StartCountdown();
        if (UIManager::Instance().IsStacked(self.Get())) UIManager::Instance().Pop(self.Get());
        // Posted while the batch is open, so that the listener's grant is stored with the
        // cooldown.
        UIEventHandler::Instance().PostEvent(UIEventID::OnCoinDialogReward, from);
    });
}

void GetCoinDialog::Close() {
    AudioManager::Instance().PlayButtonClick();
    ReportClick("close");
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().Pop();
}

void GetCoinDialog::ReportClick(const char* where) const {
    AnalysisManager::SendNormalEvent(
        "get_coins_popshowclick",
        {{"type", GetTypeStr()}, {"from", _from}, {"where", where}, {"number", std::to_string(_itemID)}});
}

// Ids 0 and 4 both read "tube", so reports can't tell them apart. With six names, -1 and 6 are the
// nearest ids that throw.
const char* GetCoinDialog::GetTypeStr() const {
    constexpr std::array kNames{"tube", "theme", "ball", "coin", "tube", "undo"};
    if (_typeID < 0 || _typeID >= std::ssize(kNames)) throw std::out_of_range("Error id in reward panel");
    return kNames[static_cast<size_t>(_typeID)];
}

}  // namespace vialto::game
