/*
 * Stores a win and plays its celebration as a chain of events. `OnBegin` posts
 * `ShowVictoryProgress`, which shows the bars and starts the chest's step.
 * `StartVictorySkinProgress` then moves the skin bar, and `EndVictoryGroup` brings up the next
 * button. Each link waits for the one before, so a step that doesn't post its event leaves the
 * player without that button.
 */
#include "game/ui/victory/victory_dialog.hpp"

#include <string>

#include "engine/scene/wait.hpp"
#include "engine/tween/tween.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/prop_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"
#include "game/ui/tools/screen_parts.hpp"
#include "game/ui/victory/victory_bars.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {
namespace {

constexpr float kCardWidth = 960;
constexpr float kBarOffset = 125;
constexpr Seconds kBarPause = 200ms;

}  // namespace

void VictoryDialog::OnCreate() {
    CreateShown();

    const auto crown = kit::Slot(Object(), "Crown", 1000, 240).At(0, 450).With<kit::PopIn>();
    Halo(crown, 1000);
    Effect(Object(), "confetti_fall").At(Anchor::kTop)->Play();
    _title = kit::Text(crown, "", theme::kDisplay).Size(900, 220);

    const auto card = kit::Card(Object()).Size(kCardWidth, 560).With<kit::PopIn>();
    // Both bars start hidden, since their numbers are set only in `ShowProgress`.
    _chestProgress = AddUi<ChestProgress>(card, "ChestProgress").Hidden().With<kit::PopIn>();
    _rewardProgress = AddUi<RewardProgress>(card, "RewardProgress").At(0, -kBarOffset).Hidden().With<kit::PopIn>();
    _card = card;

    _nextButton = kit::PrimaryButton(Object(), "next", LanguageSettings::GetLocalContent("General_Text_Next"))
                      .At(0, -490)
                      .OnClick([this] { ClickNext(); })
                      .Hidden();
    _wallet = Wallet(Object()).OnClick(ClickGold);
}

void VictoryDialog::OnBegin() {
    // The win is stored in several files, which land together or not at all: the level passed, the difficulty record
    // and the chest's count, which the chest bar stores as it shows it.
    const nimbra::ArchiveBatch win;
    GameController::Instance()->RealVictoryLogic();
    // Must come before the post at the end, or the dialog would miss the event that starts its own
    // chain.
    RegisterEvents();
    UpdateText();
    InitProgress();
    AudioManager::Instance().PlayVictory();
    // Posted while `win` is still open. `ShowProgress` initialises the chest bar before its first
    // wait, which is how the chest's count gets into the same batch. A wait put ahead of that
    // would split the win.
    UIEventHandler::Instance().PostEvent(UIEventID::ShowVictoryProgress);
}

void VictoryDialog::RegisterEvents() {
    UIEventHandler& bus = UIEventHandler::Instance();
    _listeners.push_back(bus.Register(UIEventID::ShowVictoryProgress, [this] { ShowProgress(); }));
    _listeners.push_back(bus.Register(UIEventID::StartVictorySkinProgress, [this] { StartSkinProgress(); }));
    _listeners.push_back(bus.Register(UIEventID::EndVictoryGroup, [this] { ShowNextButton(); }));
    _listeners.push_back(bus.Register<std::string>(UIEventID::OnCoinDialogReward, [this](auto) { OnGoldReward(); }));
}

void VictoryDialog::UpdateText() {
    using enum localization::LocalLanguage;
    const auto language = localization::GlobalState::Instance().LocaleLanguage();
    _title->SetText(LanguageSettings::GetLocalContent("Generic_Text_Victory") + "!");
    _title->SetBold(language != ChineseTraditional && language != Japanese);
    _wallet->SetAmount(PropSettings::GoldAmount());
}

void VictoryDialog::InitProgress() {
    // A gap of more than 1 between the highest level and the current one means an older level was
    // played again: 11 and 10 is fresh progress, 11 and 6 a replay.
    const bool replayed = LevelSettings::MaxNormalLevel() - LevelSettings::CurrentNormalLevel() > 1;
    // The `NextSkin` check also guards `RewardProgress::Init`, which needs a skin to exist.
    _showSkinReward = LevelInPlay::LevelMode() != LevelMode::Special && !replayed && RewardProgress::NextSkin();
    _chestProgress->Box().SetAnchoredPosition({0, _showSkinReward ? kBarOffset : 0});
    // Without the skin bar the card loses the 250 units between the two rows, from 560 to 310, and
    // the chest bar sits in its centre.
    if (!_showSkinReward) _card->SetSize({kCardWidth, _card->Size().y - 2 * kBarOffset});
}

// Runs as a coroutine. Both pauses are taken even without a skin bar, so the chest's step starts
// after 400ms either way.
Task<> VictoryDialog::ShowProgress() {
    _chestProgress->Object().SetActive(true);
    _chestProgress->Init();
    co_await Delay(kBarPause);
    if (_showSkinReward) {
        _rewardProgress->Object().SetActive(true);
        _rewardProgress->Init();
    }
    co_await Delay(kBarPause);
    StartChestProgress();
}

void VictoryDialog::StartChestProgress() {
    _chestProgress->DoProgress();
}

void VictoryDialog::StartSkinProgress() {
    if (_showSkinReward) {
        _rewardProgress->DoProgress();
    } else {
        // With no skin bar to fill, the chain is ended here, or the next button would never
        // appear.
        UIEventHandler::Instance().PostEvent(UIEventID::EndVictoryGroup);
    }
}

void VictoryDialog::ShowNextButton() {
    SceneObject& button = *_nextButton;
    button.SetActive(true);
    // Starts small, overshoots to 1.15 and settles at 1.0, in 470ms altogether.
    button.SetLocalScale(0.25f);
    Tween::Sequence(button).Append(Tween::Scale(button, 1.15f, 200ms)).Append(Tween::Scale(button, 1.0f, 270ms));
}

void VictoryDialog::ClickNext() {
    AudioManager::Instance().PlayButtonClick();
    // After a special level the game moves straight on, without asking for another. After a normal
    // one, `CheckSpecialLevel` decides whether the entry dialog comes in between.
    if (LevelInPlay::LevelMode() == LevelMode::Special || !LevelSettings::CheckSpecialLevel()) {
        GameController::Instance()->ToNext();
    } else {
        // This dialog is taken off before the next is pushed, so the offer doesn't lie on top of
        // the victory screen.
        UIManager::Instance().Pop(this);
        UIManager::Instance().PushPanel(PanelType::SpecialEntry);
    }
}

void VictoryDialog::ClickGold() {
    AudioManager::Instance().PlayButtonClick();
    GetCoinDialog::Open(GetCoinDialog::kCoinTypeID, 0, "coin_add");
}

void VictoryDialog::OnGoldReward() {
    // The wallet's icon is passed along. The amount isn't set here, as the pill's `CoinFeed`
    // follows coin updates by itself.
    GetCoinDialog::Grant("game_win", "coin_add", _wallet->IconObject());
}

}  // namespace vialto::game
