/*
 * Offers one kind of prop for coins or for a rewarded ad, and hands it over in the same way for
 * both. OnCreate builds the empty frame and Init fills in the prop, the amount and the price. Both
 * buttons pass through BeginRewarding, whose flag lets one attempt run at a time, and meet in
 * GrantAndLeave, which hides the dialog at once and pops it later. A player short of coins is sent
 * to the coin dialog, whose reward comes back as an event that Init has registered for.
 */
#include "game/ui/shop/buy_prop_dialog.hpp"

#include <fmt/core.h>

#include <utility>

#include "base/format.hpp"
#include "engine/scene/wait.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/hud/game_ui.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"
#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {

namespace {

using LanguageSettings::GetLocalContent;

// How long the hidden dialog stays on the stack between the grant and its pop.
constexpr Seconds kLeaveDelay = 400ms;

const char* AdSceneOf(PropType type) {
    if (type == PropType::Tube) return "tube";
    return type == PropType::Revoke ? "undo" : "error";
}

}  // namespace

void BuyPropDialog::OnCreate() {
    BasePanel::OnCreate();
    const auto frame = kit::Dialog(Object(), "", 1020);
    _titleText = frame.title;
    frame.close.OnClick([this] { Close(); });

    kit::Picture(frame.card, "glow", theme::kLinkInk.WithAlpha(0.35f)).Size(640).At(0, 160);
    const auto content = kit::Slot(frame.card, "Prop", 240, 240).At(0, 160);
    _propContent = content;
    _propIcon = kit::Picture(content, SpriteRef());
    _propAmountText = kit::Text(content, "", theme::kTitle).Size(200, 100).At(170, -84);

    _buyButton = kit::PrimaryButton(frame.card, "buy", "").At(0, -140).OnClick([this] { OnBuyProp(); });
    _buyButton->SetIcon(kit::Art("coin"));
    kit::AdButton(frame.card, "claim", GetLocalContent("General_Text_Get")).At(0, -350).OnClick([this] { OnAdProp(); });
    _cash = Wallet(Object()).OnClick([this] { OnGoldClick(); });
}

void BuyPropDialog::Init(PropType propType, int propAmount, int goldAmount) {
    _propType = propType;
    _propAmount = propAmount;
    _goldAmount = goldAmount;
    // Any other type leaves the title empty and the icon without a sprite, and AdSceneOf reports
    // it as "error".
    if (propType == PropType::Tube || propType == PropType::Revoke) {
        _titleText->SetText(GetLocalContent(propType == PropType::Tube ? "BuyProp_Title_Tube" : "BuyProp_Title_Undo"));
        _propIcon->SetSprite(LoadManager::LoadSprite(ToText(propType)));
        _propIcon->SetNativeSize();
    }
    _propAmountText->SetText(fmt::format("x{}", propAmount));
    _buyButton->SetCaption(std::to_string(goldAmount));

    // The coin dialog grants nothing itself: it posts this event with the `from` it was opened
    // with. Opened by OnBuyProp, for example, it leads to Grant("game", "no_money_buy_item", ...),
    // with the wallet's icon as the place for the coins.
    _goldReward = UIEventHandler::Instance().Register<std::string>(
        UIEventID::OnCoinDialogReward,
        [this](const std::string& from) { GetCoinDialog::Grant("game", from, _cash->IconObject()); });
    AnalysisManager::SendNormalEvent("add_item_pop_show", Context());
}

// The exchange sets the flag and yields its old value, so a second tap still clicks audibly but is
// neither reported nor acted on. A caller that gets true must clear the flag if nothing is
// granted; after a grant it stays set, as the dialog is leaving.
bool BuyPropDialog::BeginRewarding(const char* clickWhere) {
    AudioManager::Instance().PlayButtonClick();
    if (std::exchange(_rewarding, true)) return false;
    ReportClick(clickWhere);
    return true;
}

void BuyPropDialog::OnBuyProp() {
    if (!BeginRewarding("money_buy")) return;
    // An exact balance is enough: with 100 coins and a price of 100 the purchase goes ahead and
    // leaves 0.
    if (PropSettings::GoldAmount() < _goldAmount) {
        // The push takes this dialog out of reach at once.
        GetCoinDialog::Open(CoinDialogTypeID(), 0, "no_money_buy_item");
        // Lets the player try again after coming back with more coins.
        _rewarding = false;
        return;
    }
    // The coins and the props are stored together or not at all.
    const nimbra::ArchiveBatch purchase;
    PropSettings::UseGold(_goldAmount, "item_add", false);
    // The call isn't awaited, so the batch ends with this method and not after the delay. Whatever
    // must be stored along with the coins has to stay ahead of the co_await in GrantAndLeave.
    GrantAndLeave(false);
}

void BuyPropDialog::OnAdProp() {
    if (!BeginRewarding("ad")) return;
    // The ad's callbacks come later, when the dialog may be gone, so they check a handle instead
    // of relying on `this`.
    const Handle self(this);
    const auto onReward = [self] {
        if (self) self->GrantAndLeave(true);
    };
    const auto onCancel = [self] {
        if (self) self->_rewarding = false;
    };
    AdManager::TriggerReward(AdSceneOf(_propType), {}, onReward, onCancel);
}

Task<> BuyPropDialog::GrantAndLeave(bool isAd) {
    const bool isTube = _propType == PropType::Tube;
    const int before =
        (isTube ? PropSettings::GetPropAddTube : PropSettings::GetPropRevoke)(_propAmount, "game", isAd, false);
    // Without a counter in the game's UI, the dialog's own prop picture supplies the position.
    const Handle<SceneObject> counter = isTube ? GameUI::TubeLocation() : GameUI::UndoLocation();
    UIManager::Instance().GetProp(_propType, before, _propAmount, *_propContent,
                                  (counter ? counter : _propContent)->Position());

    // Unseen, it must not be closed a second time, which would take the panel below with it.
    Group().SetAlpha(1.0f / 255);
    BeginLeaving();
    co_await DelayRealTime(kLeaveDelay);
    // Names itself, because another panel may have come on top during the delay.
    UIManager::Instance().Pop(this);
}

void BuyPropDialog::OnGoldClick() {
    AudioManager::Instance().PlayButtonClick();
    ReportClick("add_coin");
    GetCoinDialog::Open(CoinDialogTypeID(), 0, "coin_add");
}

void BuyPropDialog::Close() {
    AudioManager::Instance().PlayButtonClick();
    ReportClick("close");
    UIManager::Instance().Pop();
}

// The sum is used as an index into the names in GetCoinDialog::GetTypeStr, which throws when it
// falls outside them, so a new PropType needs a matching entry there.
int BuyPropDialog::CoinDialogTypeID() const {
    return GetCoinDialog::kCoinTypeID + static_cast<int>(_propType);
}

void BuyPropDialog::ReportClick(const char* clickWhere) const {
    nimbra::EventParameters parameters = Context();
    // Reports expect the level as text in this event alone.
    for (nimbra::EventParameter& parameter : parameters) {
        // Context() returns a fresh list each time, so the change to text doesn't reach the event
        // sent by Init.
        if (parameter.key == "levelid") parameter.value = parameter.ValueText();
    }
    parameters.emplace_back("click_where", clickWhere);
    AnalysisManager::SendNormalEvent("add_item_pop_click", parameters);
}

// The type goes out as its enum number, so reordering PropType would change what the reports mean.
nimbra::EventParameters BuyPropDialog::Context() const {
    nimbra::EventParameters parameters = LevelParameters();
    parameters.emplace_back("item_type", static_cast<int>(_propType));
    return parameters;
}

}  // namespace vialto::game
