/*
 * Runs the offer of one skin from the popup to its single answer. `OnCreate` builds the screen
 * without knowing the skin; `Init` then looks it up, and must run before any button is used, since
 * the handlers read `_kind` and `_shopAsset`. Claiming wears the skin, directly or from the ad's
 * callback, while putting it off flies the card away. Both ways meet in `Answer`, which lets one
 * of them close the dialog and lower the shared operation count.
 */
#include "game/ui/shop/skin_reward_dialog.hpp"

#include <stdexcept>
#include <utility>

#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/shop_settings.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/level_handler.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/shop/skin_picture.hpp"
#include "game/ui/tools/screen_parts.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {

namespace {

using LanguageSettings::GetLocalContent;

constexpr char kUnknownSkin[] = "Error skin id in reward panel";
/// The corner of the settings button, behind which the collection is found.
constexpr Vec2 kEndPos{-420, 830};
constexpr Seconds kFlightTime = 570ms;
// The longest track of the leaving animation, 30ms more than the flight, so it decides when the
// dialog closes.
constexpr Seconds kShrinkTime = 600ms;

/// Dense letters clog in a heavy title.
bool HasLightTitle() {
    using enum localization::LocalLanguage;
    const auto language = localization::GlobalState::Instance().LocaleLanguage();
    // Korean keeps its bold title here, unlike in `IsCjkLanguage`.
    return language == ChineseTraditional || language == Japanese;
}

int LevelNumber() {
    // The stored level counts from 0 and the reported one from 1, so a stored 14 is sent as 15.
    return LevelSettings::CurrentNormalLevel() + 1;
}

}  // namespace

void SkinRewardDialog::OnCreate() {
    BasePanel::OnCreate();
    const auto surroundings = kit::Group(Object(), "Surroundings");
    _surroundings = surroundings.Object().Add<CanvasGroup>();
    kit::Backdrop(surroundings);
    Halo(surroundings, 1300).At(0, 110);
    const auto title = kit::Text(surroundings, GetLocalContent("RewardPage_Title"), theme::kDisplay);
    title.Size(920, 200).At(0, 590)->SetFontSize(120);
    title->SetBold(!HasLightTitle());

    const auto claim = kit::PrimaryButton(surroundings, "claim", GetLocalContent("RewardPage_ClaimButton1"));
    _claimButton = claim.At(0, -410).OnClick([this] { OnClaim(); });
    _adIcon = kit::AdBadge(claim);
    kit::TextButton(surroundings, "later", GetLocalContent("RewardPage_ClaimButton2")).At(0, -590).OnClick([this] {
        OnSkip();
    });
    // The card hangs on the dialog itself, not on `surroundings`, so that fading the group in
    // `OnSkip` leaves it visible during its flight.
    _rewardItem = kit::Card(Object()).Size(540, 660).At(0, 110).With<kit::PopIn>();
    Effect(_rewardItem->Object(), "prize_stars")->Play();
}

void SkinRewardDialog::OnBegin() {
    AudioManager::Instance().PlaySkinRewardAudio();
    LogUtils::PanelLog("reward panel start");
}

void SkinRewardDialog::Init(int typeID, int itemID) {
    _kind = &KindOfPage(typeID, kUnknownSkin);
    _shopAsset = ShopSettings::GetItem(_kind->type, itemID);
    // Checked before anything is reported, subscribed or unlocked, so an unknown skin leaves no
    // trace of an offer.
    if (!_shopAsset) throw std::out_of_range(kUnknownSkin);
    AnalysisManager::SendNormalEvent(
        "collection_award_popup",
        {{"type", _kind->name}, {"number", std::to_string(itemID)}, {"levelid", LevelNumber()}});
    // A skin of any kind put in use meanwhile is drawn at once, not only the kind on offer.
    for (const ShopItemType kind : {ShopItemType::Tube, ShopItemType::Ball, ShopItemType::Theme}) {
        GameArchive::Instance().ShopConfig().OnChanged(kind).Subscribe(*this, [](int) {
            // The shop can be open with no game running, hence the check.
            if (GameController* game = GameController::Instance()) game->ResetRender();
        });
    }
    SetIcon();
    ChangeButtonState();
}

void SkinRewardDialog::SetIcon() {
    // The picture is created only once the atlas is there, so the card stays empty until then. The
    // callback reads `_shopAsset` at that later time, which is why `Init` sets it first.
    _icons.Load(_shopAsset->AtlasName(), [this] {
        const auto picture = AddUi<SkinPicture>(_rewardItem->Object(), "Picture", _kind->type);
        picture.Object().SetLocalScale(1.75f);
        picture->Show(_shopAsset->index, _icons.Get()->GetSprite(_shopAsset->IconName()));
    });
}

// Fits the offer to the skin's second lock. An ad lock matches neither branch, so the badge and
// the caption from `OnCreate` stay.
void SkinRewardDialog::ChangeButtonState() {
    if (_shopAsset->secondLock == ShopLockType::NoneLock) {
        _adIcon->SetActive(false);
        // Ownership is stored here, before any answer. Claiming a free skin later only has to wear
        // and report it.
        GameArchive::Instance().ShopConfig().Unlock(_kind->type, _shopAsset->index);
    } else if (_shopAsset->secondLock == ShopLockType::PurchaseLocking) {
        _adIcon->SetActive(false);
        _claimButton->SetCaption(GetLocalContent("General_Text_Claim"));
    }
}

void SkinRewardDialog::OnClaim() {
    // Only read here. The flag is set once the skin is granted, so an ad that ends without its
    // reward leaves the offer open for another try.
    if (_answered) return;
    AudioManager::Instance().PlayButtonClick();
    ReportClick("claim");
    const bool isAd = _shopAsset->secondLock == ShopLockType::AdLocking;
    Deal().ReportClick(isAd);
    if (isAd) {
        // The dialog may be gone by the time the reward comes, so the callback holds a handle and
        // does nothing if it is empty.
        AdManager::TriggerReward("skin", {}, [self = Handle(this)] {
            if (self) self->UnlockAndUsingSkin(true);
        });
    } else if (_shopAsset->secondLock == ShopLockType::NoneLock) {
        UnlockAndUsingSkin(false);
    }
}

// Reached directly for a free skin and from the reward callback for an ad.
void SkinRewardDialog::UnlockAndUsingSkin(bool isAd) {
    Deal().Wear();
    Deal().ReportGain(isAd);
    // If "later" was chosen while the ad was pending, the skin is still worn and reported, but the
    // count is not lowered again and closing is left to the running animation.
    if (Answer()) Close();
}

void SkinRewardDialog::OnSkip() {
    // Answering comes first, so a second click neither reports again nor starts another flight.
    if (!Answer()) return;
    AudioManager::Instance().PlayButtonClick();
    ReportClick("later");
    BeginLeaving();
    // All four tracks start together: the surroundings are gone after 300ms, the card lands at
    // 570ms and has shrunk to nothing at 600ms, when the dialog closes.
    Tween::Sequence(*this)
        .Append(Tween::Rotate(_rewardItem->Object(), 90, kFlightTime))
        .Join(Tween::Move(*_rewardItem, kEndPos, kFlightTime))
        .Join(Tween::Scale(_rewardItem->Object(), 0.0f, kShrinkTime))
        .Join(Tween::Fade(*_surroundings, 0, kShrinkTime / 2))
        .OnComplete([this] { Close(); });
}

bool SkinRewardDialog::Answer() {
    // Sets the flag and reads its old value in one step, so the count below falls by exactly one
    // however many answers arrive.
    if (std::exchange(_answered, true)) return false;
    --LevelHandler::OperationCount;
    return true;
}

void SkinRewardDialog::Close() {
    UIManager::Instance().Pop(this);
}

void SkinRewardDialog::ReportClick(const char* button) const {
    AnalysisManager::SendNormalEvent("collection_award_popup_click", {{"type", _kind->name},
                                                                      {"number", std::to_string(_shopAsset->index)},
                                                                      {"button", button},
                                                                      {"levelid", LevelNumber()}});
}

}  // namespace vialto::game
