/*
 * Runs a chest from its arrival to its payment. The animator leads: the arrival clip passes into
 * the opening one, whose first moment shows the prize and the buttons. Either button goes through
 * BeginClaim, which lets one claim in at a time; a video's success first multiplies the prize on
 * screen, and its failure frees the claim again. Both ways end in GetRewardAndClose, which pays,
 * plays the leaving clip and pops the panel.
 */
#include "game/ui/chest/chest_panel.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "base/task_tools.hpp"
#include "engine/animator/animator.hpp"
#include "engine/scene/wait.hpp"
#include "engine/tween/tween.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/level_handler.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/chest/chest_reward_bar.hpp"
#include "game/ui/chest/multi_column.hpp"
#include "game/ui/hud/game_ui.hpp"
#include "game/ui/tools/screen_parts.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"

namespace vialto::game {
namespace {

constexpr int kGoldReward = 100;
constexpr int kAdMultiple = 2;
constexpr auto kLastChestTubeKey = "key_last_chest_tube";
constexpr auto kSource = "level_chest";

constexpr float kSeedScale = 0.25f;
constexpr Seconds kRewardShowTime = 700ms;
constexpr Seconds kRewardMultiTime = 700ms;
constexpr Seconds kRewardScaleTime = 300ms;
// Shared by the "Leave" clip and the wait before the pop, so that the panel goes just as its fade
// ends.
constexpr Seconds kQuitTime = 440ms;
constexpr Seconds kSumReadTime = 500ms;
/// Fainter than a pixel can show, yet drawn, so that the painter has the picture's raster made meanwhile.
constexpr float kAllButInvisible = 1.0f / 255;

std::string ClaimText() {
    return LanguageSettings::GetLocalContent("General_Text_Claim");
}

}  // namespace

void ChestPanel::OnCreate() {
    BasePanel::OnCreate();
    const auto stage = kit::Group(Object(), "Stage");
    kit::Backdrop(stage, theme::kNight);
    const auto box = kit::Slot(stage, "Box", 520, 520).At(0, 170);
    const auto halo = Halo(box, 1300).At(0, -40);
    // The pivot near the picture's foot makes the chest grow and rock about its base. The open
    // picture below has the same pivot and place.
    const auto chest = kit::Picture(box, "chest_closed").Pivot({0.5f, 0.1f}).At(0, -360);
    // The open chest would otherwise be rasterised in the very frame that opens it, beside the prizes and the
    // buttons that show there too; drawn all but invisible in its place while the chest arrives, it is ready.
    _openChestAhead =
        kit::Picture(box, "chest_open", Color::White().WithAlpha(kAllButInvisible)).Pivot({0.5f, 0.1f}).At(0, -360);
    // Must be set before BuildButtons and Animate, which both reach the stage through its parent.
    _boxGroup = box;
    _rewardParent = kit::Slot(stage, "Rewards", 0, 0).At(0, 500);
    _wallet = Wallet(Object());
    // Here the wallet only shows the coins and marks where they land.
    _wallet->SetInteractable(false);
    BuildButtons();
    Animate(*chest, halo);
}

void ChestPanel::BuildButtons() {
    const auto buttons = kit::Column(*_boxGroup->Parent(), {.spacing = 36}).At(0, -510).Size(900, 400);
    // Five stretches of 136 cover the bar's width of 680 from -340 to 340 without a gap. The
    // middle one pays most.
    _multiColumn = AddUi<MultiColumn>(buttons, "MultiColumn",
                                      std::vector<MultiRange>{
                                          {-340, -204, 2}, {-204, -68, 3}, {-68, 68, 5}, {68, 204, 3}, {204, 340, 2}})
                       .Size(680, 160)
                       .Hidden();
    _adClaimButton = kit::AdButton(buttons, "claim_ad", "").Size(660, 184).OnClick([this] { OnAdClaim(); });
    kit::PrimaryButton(buttons, "claim", ClaimText(), kit::Tone::Blue).Size(500, 140).OnClick([this] {
        OnNormalClaim();
    });
    // Writes the factor under the pointer into the button's caption, so that the offer shown
    // follows the sweep.
    _multiColumn->OnMultiChanged.Subscribe(
        *this, [this](int multi) { _adClaimButton->SetCaption(fmt::format("{} x{}", ClaimText(), multi)); });
    _buttons = buttons.Hidden().With<kit::PopIn>();
}

void ChestPanel::Animate(Image& chest, SceneObject& halo) {
    SceneObject& body = chest.Object();
    SceneObject& stage = *_boxGroup->Parent();
    UiParticles& burst = *Effect(*_boxGroup, "chest_burst").At(0, -100);
    const auto open = [this, &chest, &burst] {
        chest.SetSprite(kit::Art("chest_open"));
        _openChestAhead->Object().SetActive(false);
        burst.Play();
        ActiveBox();
    };
    // "Arrive" ends at scale 0.88, where "Opened" starts, so the chest doesn't jump between the
    // clips. The halo is held at 0 until the opening. "Quit" leads out of "Opened" only, which
    // suffices because the buttons first appear in that state.
    _animator =
        Object()
            .Add<Animator>()
            .AddState("Arrive",
                      AnimationClip(1s)
                          .Track(AlphaOf(stage), {{0s, 0}, {200ms, 1}})
                          .Track(ScaleOf(halo), {{0s, 0}})
                          .Track(ScaleOf(body), {{0s, 0.3f}, {400ms, 1, Ease::OutBack}, {850ms, 1}, {1s, 0.88f}})
                          .Track(RotationOf(body),
                                 {{400ms, 0}, {500ms, 7}, {600ms, -7}, {700ms, 6}, {800ms, -5}, {900ms, 0}}))
            .AddState("Opened", AnimationClip(500ms)
                                    .At(0s, open)
                                    .Track(ScaleOf(body), {{0s, 0.88f}, {120ms, 1.14f, Ease::OutQuad}, {400ms, 1}})
                                    .Track(ScaleOf(halo), {{0s, 0}, {500ms, 1, Ease::OutCubic}}))
            .AddState("Leave", AnimationClip(kQuitTime).Track(AlphaOf(stage), {{100ms, 1}, {kQuitTime, 0}}))
            .AddExitTransition("Arrive", "Opened")
            .AddTransition("Opened", "Leave", "Quit");
}

// Has to run before the animator reaches "Opened", since ActiveBox takes the rewards and the gold
// amount that InitReward makes.
void ChestPanel::OnBegin() {
    InitReward();
    AnalysisManager::SendNormalEvent("level_chest_show", LevelParameters());
}

void ChestPanel::InitReward() {
    // The distance only goes into the log; the prize is the same gold whatever it says.
    const int distance = platform::Get<platform::IPreferences>().GetInt(kLastChestTubeKey, 5);
    LogUtils::ChestLog(fmt::format("开始生成宝箱奖励，当前距离为{}", distance));
    _goldReward = CreateChestRewardBar(PropType::Gold, kGoldReward, *_boxGroup, true);
}

// Makes a hidden bar at a quarter of its size, ready to grow out of `parent`. Only bars made with
// `autoAdd` are laid out by ShowRewards and paid on a claim. A missing prefab throws, as no prize
// could be shown without it.
ChestRewardBar& ChestPanel::CreateChestRewardBar(PropType type, int amount, SceneObject& parent, bool autoAdd) {
    auto* bar = LoadManager::InstantiateComponent<ChestRewardBar>(LoadAddress::Item, "ChestReward", parent);
    if (!bar) throw std::logic_error("The prefab ChestReward is missing.");
    bar->Init(type, amount);
    bar->Object().SetLocalScale(kSeedScale);
    bar->Hide();
    if (autoAdd) _activeRewards.emplace_back(bar);
    return *bar;
}

void ChestPanel::ActiveBox() {
    ShowRewards();
    // Sets the fixed factor first; in the sweeping variant, the pointer's changes write over it.
    _adClaimButton->SetCaption(fmt::format("{} x{}", ClaimText(), kAdMultiple));
    _buttons->SetActive(true);
    _multiColumn->Object().SetActive(kIsExpB);
    if (kIsExpB) _multiColumn->Sweep();
    SendChestOpen();
}

void ChestPanel::ShowRewards() {
    constexpr float kFirstOfSeveralX = -150;
    constexpr float kPitch = 370;
    // A single prize rises to the middle. Several stand in a row from the left, each 370 further:
    // two land at -150 and 220.
    float x = _activeRewards.size() == 1 ? 0 : kFirstOfSeveralX;
    for (const auto& reward : _activeRewards) {
        SceneObject& object = reward->Object();
        reward->Show();
        object.SetParent(_rewardParent.Get());
        Tween::Scale(object, 1.0f, kRewardShowTime);
        Tween::LocalMove(object, {x, 0}, kRewardShowTime);
        x += kPitch;
    }
}

bool ChestPanel::BeginClaim(int multiple) {
    // Sets the flag and reads its old value in one step. A second tap, or a plain claim while a
    // video is pending, finds it true and is turned away, so the prize isn't paid twice.
    if (std::exchange(_rewarding, true)) {
        LogUtils::ChestLog("已经进入获取奖励流程！");
        return false;
    }
    _multiple = multiple;
    _multiColumn->Halt();
    // Counts the attempt, so it is sent even if the video then fails. The reward event follows
    // only when the prize is about to be paid.
    AnalysisManager::SendNormalEvent("level_chest_claim", {{"claim_type", _multiple}});
    return true;
}

void ChestPanel::OnNormalClaim() {
    if (!BeginClaim(1)) return;
    SendChestReward();
    GetRewardAndClose(false);
}

void ChestPanel::OnAdClaim() {
    // The pointer's factor is read as an argument, before BeginClaim halts the sweep.
    if (!BeginClaim(kIsExpB ? _multiColumn->CurrentMulti() : kAdMultiple)) return;
    // The panel may be gone by the time the video ends, so the callbacks hold a handle and check
    // it.
    const Handle self(*this);
    AdManager::TriggerReward(
        "chest", DynamicLevelManager::Instance().LevelConfig().ToAnalysisStr(),
        [self] {
            if (self) self->OnAdReward();
        },
        [self] {
            if (self) self->OnAdFailed();
        });
}

void ChestPanel::OnAdReward() {
    BeginLeaving();
    const std::function<void()> finish = [this] {
        SendChestReward();
        GetRewardAndClose(true);
    };
    // Only the last reward gets `finish`. Its sequence starts last and is as long as the others,
    // so the payment comes once and after every amount has been raised. With no rewards it would
    // never come, but InitReward always adds one.
    for (const auto& reward : _activeRewards) {
        DoExtraReward(_adClaimButton->Object(), *reward, reward == _activeRewards.back() ? finish : nullptr);
    }
}

void ChestPanel::OnAdFailed() {
    // Makes both buttons work again; the next BeginClaim overwrites the factor left from this try.
    _rewarding = false;
    if (kIsExpB) _multiColumn->Sweep();
}

// Flies a second bar from the button onto the prize, then raises the prize's amount and pulses it.
// The extra bar starts with amount 0 and stays out of the active rewards, so it is mere show and
// pays nothing. The steps last 700 + 300 + 300 = 1300 ms, after which `completion` runs, if there
// is one.
void ChestPanel::DoExtraReward(SceneObject& start, ChestRewardBar& target, std::function<void()> completion) {
    ChestRewardBar& extra = CreateChestRewardBar(target.Type(), 0, start, false);
    extra.Show();
    extra.Object().SetParent(&target.Object());
    Tween::Sequence(*this)
        .Append(Tween::Scale(extra.Object(), 1.0f, kRewardMultiTime))
        .Join(Tween::LocalMove(extra.Object(), {0, 0}, kRewardMultiTime))
        .AppendCallback([this, &target, &extra] {
            target.MultiAmount(_multiple);
            target.MultiParticle();
            extra.Hide();
        })
        .Append(Tween::Scale(target.Object(), 1.15f, kRewardScaleTime))
        .Append(Tween::Scale(target.Object(), 1.0f, kRewardScaleTime))
        .OnComplete(std::move(completion));
}

// Pays at once and animates afterwards, so the payment doesn't hang on the flight. The inner
// braces end the batch before the first wait; without them it would stay open while the panel
// fades.
Task<> ChestPanel::GetRewardAndClose(bool isAd) {
    BeginLeaving();
    std::vector<Task<>> landings;
    {
        // The prize and the chest that it pays land as one: a kill pays the chest once, or leaves it owed.
        const nimbra::ArchiveBatch claim;
        for (const auto& reward : _activeRewards) landings.push_back(Grant(*reward, isAd));
        GameArchive::Instance().UserConfig().ClaimChest();
    }
    _animator->SetTrigger("Quit");
    co_await Delay(kQuitTime);
    if (_owed) {
        // No victory lies below with a counter of its own, so this one stays until the coins have landed in it, and
        // a moment longer, for the sum to be read.
        const Handle self(*this);
        co_await WhenAll(std::move(landings));
        if (!self) co_return;
        co_await Delay(kSumReadTime);
    }
    UIManager::Instance().Pop(this);
    if (_owed) {
        // Balances the increment that ChestArriver made when it pushed this panel; without it the
        // level's entry would go on waiting.
        --LevelHandler::OperationCount;
    } else {
        UIEventHandler::Instance().PostEvent(UIEventID::StartVictorySkinProgress);
    }
}

// Not a coroutine: the payment happens during the call itself, inside the caller's batch, and the
// returned task stands only for the landing. `before` is handed to the flight along with the
// amount. Gold sets no counter of its own and so lands at the wallet's icon; tubes and undos fly
// to their places in the game's own interface.
Task<> ChestPanel::Grant(ChestRewardBar& reward, bool isAd) {
    const int amount = reward.Amount();
    int before = 0;
    Handle<SceneObject> counter;
    if (reward.Type() == PropType::Gold) {
        before = PropSettings::GetGold(amount, kSource, kSource, isAd, false);
    } else if (reward.Type() == PropType::Tube) {
        before = PropSettings::GetPropAddTube(amount, kSource, isAd, false);
        counter = GameUI::TubeLocation();
    } else if (reward.Type() == PropType::Revoke) {
        before = PropSettings::GetPropRevoke(amount, kSource, isAd, false);
        counter = GameUI::UndoLocation();
    }
    // A quick claim finds the prize still rising from the chest.
    Tween::KillAll(reward.Object());
    const Vec2 landing = (counter ? *counter : _wallet->IconObject()).Position();
    return FromCallback([&](const TaskSource<>& landed) {
        UIManager::Instance().GetProp(reward.Type(), before, amount, reward.Object(), landing,
                                      [landed] { landed.SetResult(); });
    });
}

// Sent as the chest opens, before a video can raise the amount, so it reports the plain prize of
// 100.
void ChestPanel::SendChestOpen() const {
    auto parameters = LevelParameters();
    parameters.emplace_back("coin_number", _goldReward->Amount());
    AnalysisManager::SendNormalEvent("level_chest_open", parameters);
}

// On the video path this runs after MultiAmount, so it reports the bar's amount as it stands then,
// beside the factor.
void ChestPanel::SendChestReward() const {
    auto parameters = LevelParameters();
    parameters.emplace_back("claim_number", _multiple);
    parameters.emplace_back("coin_number", _goldReward->Amount());
    AnalysisManager::SendNormalEvent("level_chest_reward_get", parameters);
}

}  // namespace vialto::game
