/*
 * Drives the two progress bars of a win. `Init` sets the range and shows the old state, then
 * `DoProgress` animates one step and ends in `OnFilled`, where each bar says what comes next. The
 * chest bar opens the chest or posts the event for the skin bar, whose own end posts
 * `EndVictoryGroup`. The base class does the arithmetic and drawing; the subclasses supply the
 * numbers and the prize.
 */
#include "game/ui/victory/victory_bars.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/tween/tween.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/shop_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {
namespace {

constexpr Vec2 kFillSize{743, 47};
constexpr Seconds kFillTime = 730ms;

int WonLevel() {
    return LevelSettings::CurrentNormalLevel() + 1;
}

/// The level that unlocked the latest skin, or 0.
int PreviousUnlockLevel() {
    int previous = 0;
    for (const ShopAsset* item : ShopSettings::GetLevelConditionItems()) {
        // The last match wins, so the items must be sorted by rising level. With unlocks at 5, 12
        // and 20, winning level 12 gives 12, as a skin unlocked by this very win already counts as
        // previous.
        if (item->firstCondition <= WonLevel()) previous = item->firstCondition;
    }
    return previous;
}

}  // namespace

void VictoryBar::OnCreate() {
    // The rim is added on both sides, so that the fill inside keeps exactly `kFillSize`, which
    // `ShowShare` relies on.
    const Vec2 size = kFillSize + 2 * kit::Bar::kRim;
    const auto bar = kit::ProgressBar(Object(), _tone).Size(size.x, size.y).At(-46, 0);
    _bar = bar;
    _progressEffect = Effect(_bar->FillImage().Object(), "bar_sparks").At(Anchor::kLeft);
    _prize = kit::Picture(bar, SpriteRef()).Size(140).At(Anchor::kRight, 44, 0);
}

// `target` must differ from `first`, because `ShareAt` divides by their distance.
void VictoryBar::SetProgress(int first, int current, int target) {
    _first = first;
    _current = current;
    _target = target;
    ShowShare(ShareAt(current));
    ShowCount(current);
}

void VictoryBar::DoProgress() {
    _progressEffect->Play();
    OnFillStarts();
    // `_current` itself doesn't advance, so `ReachesTarget` still compares the old count plus one
    // when `OnFilled` runs.
    Tween::Value(*this, ShareAt(_current), ShareAt(_current + 1), kFillTime, [this](float share) {
        ShowShare(share);
    }).OnComplete([this] {
        ShowCount(_current + 1);
        OnFilled();
    });
}

float VictoryBar::ShareAt(int count) const {
    // From 5 to 12, a count of 8 gives 3/7, about 0.43, and the step takes it to 4/7, about 0.57.
    return static_cast<float>(count - _first) / static_cast<float>(_target - _first);
}

void VictoryBar::ShowShare(float share) {
    _bar->SetFillAmount(share);
    // Moves the sparkle along with the fill's edge: half full puts it at 371.5 of 743.
    _progressEffect->Box().SetAnchoredPosition({share * kFillSize.x, 0});
}

void VictoryBar::ShowCount(int count) {
    _bar->Caption().SetText(fmt::format("{}/{}", count, _target));
}

// Must run once per win, as each call adds one to the stored count.
void ChestProgress::Init() {
    UserConfig& user = GameArchive::Instance().UserConfig();
    // Read before the update below, so the bar starts at the old count and the animation shows the
    // new one.
    const int count = user.GetChestLevel();
    LogUtils::ChestLog(fmt::format("当前宝箱进度为{}", count));
    {
        // The chest that this win fills is owed from the moment the counter starts again, until it is claimed: stored
        // apart, a close or a kill at the chest lost it.
        const nimbra::ArchiveBatch counted;
        user.UpdateChestLevel();
        // With a chest every 10 wins, an old count of 9 makes this win the tenth, and the chest is
        // recorded as owed.
        if (count + 1 == UserConfig::ChestLevel()) user.AddUnclaimedChest();
    }
    SetProgress(0, count, UserConfig::ChestLevel());
    Prize().SetSprite(kit::Art("chest_closed"));
    Ui(Prize()).Size(180).At(Anchor::kRight, 44, 14);
}

void ChestProgress::OnFilled() {
    // A full bar posts nothing: the chest panel comes first, and the skin bar waits for
    // `StartVictorySkinProgress`.
    if (ReachesTarget()) {
        UIManager::Instance().PushPanel(PanelType::Chest);
    } else {
        UIEventHandler::Instance().PostEvent(UIEventID::StartVictorySkinProgress);
    }
}

const ShopAsset* RewardProgress::NextSkin() {
    const auto& items = ShopSettings::GetLevelConditionItems();
    // Strictly above the won level, the counterpart of the `<=` in `PreviousUnlockLevel`. So the
    // bar's start always lies below its target.
    const auto next = std::ranges::find_if(items, [](const auto* item) { return item->firstCondition > WonLevel(); });
    return next == items.end() ? nullptr : *next;
}

void RewardProgress::OnCreate() {
    VictoryBar::OnCreate();
    _description = kit::Text(Object(), "", theme::kBody).Size(640, 60).At(-46, 76);
    _rewardEffect = Effect(Prize().Object(), "prize_stars");
}

void RewardProgress::Init() {
    // Dereferenced unchecked. `VictoryDialog::InitProgress` asks `NextSkin` first and leaves this
    // bar hidden if there is none.
    const ShopAsset& skin = *NextSkin();
    SetProgress(PreviousUnlockLevel(), WonLevel(), skin.firstCondition);
    _description->SetText(
        fmt::format("{} {}", LanguageSettings::GetLocalContent("Victory_Text_TargetLevel"), skin.firstCondition));
    if (skin.ItemType() == ShopItemType::Tube) {
        SetIcon(skin.BottleAtlasName(), skin.BottleIcon());
    } else {
        SetIcon(skin.AtlasName(), skin.IconName());
    }
}

void RewardProgress::SetIcon(const std::string& atlasName, std::string spriteKey) {
    LogUtils::DebugLog(atlasName + " " + spriteKey);
    // The key is moved into the callback, which runs after this call has returned.
    _spriteAtlas.Load(atlasName,
                      [this, key = std::move(spriteKey)] { Prize().SetSprite(_spriteAtlas.Get()->GetSprite(key)); });
}

void RewardProgress::OnFillStarts() {
    _rewardEffect->Play();
}

void RewardProgress::OnFilled() {
    UIEventHandler::Instance().PostEvent(UIEventID::EndVictoryGroup);
}

}  // namespace vialto::game
