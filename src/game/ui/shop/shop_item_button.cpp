/*
 * Turns a skin's data and the archive's state into a tile, and a tap on it into wearing, buying or
 * an ad. `UpdateItem` works out the two locks first, then the mask and button that depend on them,
 * then the border. `OnClick` decides by the locks stored at that time. A deal does not redraw the
 * tile itself; that takes another `UpdateItem`, which the page makes from its `RefreshView`.
 */
#include "game/ui/shop/shop_item_button.hpp"

#include <fmt/core.h>

#include "framework/archive/archive_batch.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/prop_settings.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"
#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {

namespace {

using enum ShopLockType;

constexpr Color kInUse = Color::Rgb(0x4BE08A);

ShopConfig& Config() {
    return GameArchive::Instance().ShopConfig();
}

}  // namespace

void ShopItemButton::OnCreate() {
    kit::Tile(Object(), Color::Rgb(0x30357E)).Fill();
    _picture = AddUi<SkinPicture>(Object(), "Picture", _kind.type);

    const auto mask = kit::Tile(Object(), theme::kNight.WithAlpha(0.14f)).Named("LockMask").Fill();
    const auto plate = kit::Pill(mask, theme::kNight.WithAlpha(0.9f)).Size(244, 68).At(Anchor::kBottom, 0, 48);
    kit::Icon(plate, "lock", theme::kSoftInk).Size(42).At(Anchor::kLeft, 44, 0);
    _lockText = kit::Text(plate, "", theme::kCaption).Fill({.left = 72, .right = 22});
    _lockMask = mask;
    _lockPlate = plate;

    const auto border = kit::Picture(Object(), "ui/rounded_outline", kInUse).Fill(Insets::All(-4));
    kit::Icon(kit::Picture(border, "ui/circle", kInUse).Size(68).At(Anchor::kTopRight, -22, -22), "check").Size(44);
    _selectBorder = border;

    // The button and the tile around it run the same `OnClick`, so the button shows a price or an
    // ad but decides nothing.
    _unlockButton =
        kit::PrimaryButton(Object(), "", "").Size(244, 84).At(Anchor::kBottom, 0, 50).OnClick([this] { OnClick(); });
    _rewardEffect = Effect(Object(), "twinkle");
    Clicked.Subscribe(*this, [this] { OnClick(); });
}

void ShopItemButton::UpdateItem(const ShopAsset& item, const SpriteRef& icon) {
    // Must come first: `ItemIndex` and the checks below read the skin through this pointer.
    _item = &item;
    Object().SetName(fmt::format("{}_{}", _kind.name, item.index));
    _unlockButton->Object().SetName("unlock_" + Object().Name());
    _picture->Show(item.index, icon);
    CheckFirstLock();
    CheckSecondLock();
    CheckMask();
    CheckUseType();
}

// A skin with condition 10 is locked while `MaxNormalLevel()` is 8, since 10 > 9, and open from 9
// on, since 10 > 10 fails. A `firstLock` of any other type leaves `_firstLock` as it was.
void ShopItemButton::CheckFirstLock() {
    const bool isAhead = _item->firstCondition > LevelSettings::MaxNormalLevel() + 1;
    if (_item->firstLock == LevelLocking) _firstLock = isAhead ? LevelLocking : NoneLock;
    if (_item->firstLock == NoneLock) _firstLock = NoneLock;
}

// Ownership in the archive overrides the configured lock, so a bought skin counts as open whatever
// its price.
void ShopItemButton::CheckSecondLock() {
    const ShopLockType lock = _item->secondLock;
    if (lock == NoneLock || lock == PurchaseLocking || lock == AdLocking) {
        _secondType = Config().IsUnlock(_kind.type, ItemIndex()) ? NoneLock : lock;
    }
}

void ShopItemButton::CheckMask() {
    // Hidden first because a tile is updated again and again, and a skin that has since been
    // unlocked must lose its button.
    _unlockButton->Object().SetActive(false);
    // The level lock outranks the second one: the early return keeps price and ad off the tile
    // until the level is reached.
    if (_firstLock == LevelLocking) return ChangeMask(true, fmt::format("Lv. {}", _item->firstCondition));

    ChangeMask(_secondType != NoneLock);
    if (_secondType == AdLocking) ShowUnlockButton(kit::Tone::Gold, kit::IconArt("video"), "Claim", 40);
    if (_secondType == PurchaseLocking) {
        ShowUnlockButton(kit::Tone::Green, kit::Art("coin"), std::to_string(_item->secondCondition), 45);
    }
}

void ShopItemButton::ChangeMask(bool show, std::string content) {
    _lockMask->SetActive(show);
    // The plate appears only with a text, so a skin that is for sale is dimmed without one.
    // `content` has to be tested here, before the next line moves it away.
    _lockPlate->SetActive(!content.empty());
    _lockText->SetText(std::move(content));
}

void ShopItemButton::ShowUnlockButton(kit::Tone tone, SpriteRef icon, std::string description, float fontSize) {
    _unlockButton->Object().SetActive(true);
    _unlockButton->SetIcon(std::move(icon));
    _unlockButton->SetTone(tone);
    _unlockButton->SetCaption(std::move(description));
    _unlockButton->Caption().SetFontSize(fontSize);
}

void ShopItemButton::CheckUseType() {
    _selectBorder->SetActive(IsInUse());
}

bool ShopItemButton::IsInUse() const {
    return Config().UsingSkin(_kind.type) == ItemIndex();
}

void ShopItemButton::PlayUnlockEffect(bool play) {
    play ? _rewardEffect->Play() : _rewardEffect->Stop();
}

// A level lock ends the tap with a toast, before the twinkle is stopped. After that an open skin
// is worn, also when it is in use already, and a closed one goes to the ad or the purchase.
void ShopItemButton::OnClick() {
    LogUtils::ShopLog(fmt::format("click item - {}", ItemIndex()));
    if (_firstLock == LevelLocking) {
        LogUtils::ShopLog("当前皮肤被锁定");
        return UIManager::Instance().Toast(LanguageSettings::GetLocalContent(_kind.lockToastKey));
    }
    PlayUnlockEffect(false);
    AudioManager::Instance().PlayButtonClick();
    if (_secondType == NoneLock) {
        if (IsInUse()) LogUtils::ShopLog("当前皮肤已被选择");
        return Deal().Wear();
    }

    const bool isAd = _secondType == AdLocking;
    AnalysisManager::SendNormalEvent("buy_click", {{"type", _kind.name}, {"number", std::to_string(ItemIndex())}});
    Deal().ReportClick(isAd);
    isAd ? OnAdClick() : OnPurchaseClick();
}

void ShopItemButton::OnPurchaseClick() {
    const int price = _item->secondCondition;
    // A balance equal to the price is enough: at a price of 300, 300 coins buy the skin and 299
    // open the coin dialog. The page goes along as the dialog's `typeID`.
    if (PropSettings::GoldAmount() < price) return GetCoinDialog::Open(_kind.page, ItemIndex(), "no_money_buy_skin");
    Deal().ReportGain(false);
    // The skin and its price are in two files, which a purchase changes together or not at all.
    const nimbra::ArchiveBatch purchase;
    // Both changes have to stay in the scope of `purchase`, which lasts to the end of the method.
    Deal().Wear();
    PropSettings::UseGold(price, "shop", true);
}

void ShopItemButton::OnAdClick() {
    // A theme is reported as gained when its ad is asked for, watched to its end or not: the analytics back-end counts
    // themes that way. Tubes and balls are reported on the reward.
    const bool reportedAtRequest = _kind.type == ShopItemType::Theme;
    if (reportedAtRequest) Deal().ReportGain(true);
    // The callback holds the deal by value and not `this`, so it does not need the tile to exist
    // when the ad ends. The kind that the deal refers to lies in the static `kSkinKinds`.
    AdManager::TriggerReward("skin", {}, [deal = Deal(), reportedAtRequest] {
        if (!reportedAtRequest) deal.ReportGain(true);
        deal.Wear();
    });
}

}  // namespace vialto::game
