/*
 * Lets a developer change the running game: jump between levels, win, add props, and try out
 * sounds, skins and vibrations. The level and prop commands first ask `IdleController()` for a
 * board and quietly do nothing without one. Jumps then move the player's place in `LevelSettings`
 * and restart the controller, which must come last so that it loads the new level. The sound, skin
 * and vibration commands need no board: they write straight to the shared managers and settings.
 */
#include "game/overlay/debug_commands.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_settings.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/audio_manager.hpp"

namespace vialto::game::DebugCommands {
namespace {

/// Far enough below the largest `int` for the levels after it to be counted too.
constexpr int kHighestLevel = 2'000'000'000;

/// Null on the home screen, and while anything moves.
GameController* IdleController() {
    GameController* controller = GameController::Instance();
    return controller && controller->CanProp() ? controller : nullptr;
}

void RestartInNormalMode(GameController& controller) {
    controller.RestoreMode();
    controller.OnRestart(GamePlayFrom::Next);
}

// Only the remainder is played out, which also keeps a jump over millions of levels quick. If a
// chest took 5 wins, 12 skipped levels would make 2 updates. `ChestLevel()` must not be 0.
void CountChestWins(int wins) {
    // The counter goes round, so whole chests change nothing.
    for (int win = 0; win < wins % UserConfig::ChestLevel(); ++win)
        GameArchive::Instance().UserConfig().UpdateChestLevel();
}

// Picks which of the effect's `recordings` plays, through a pointer to its field in `Variants`.
// The last recording and a value that isn't in the list both lead back to the first: with {1, 2},
// 1 gives 2, while 2 or 7 gives 1. The list must not be empty.
std::string SwitchSound(std::string_view caption, int SoundVariants::* effect, std::initializer_list<int> recordings) {
    int& variant = AudioManager::Instance().Variants.*effect;
    const int* current = std::ranges::find(recordings, variant);
    variant = recordings.end() - current > 1 ? current[1] : *recordings.begin();
    return fmt::format("{}\n{}", caption, variant);
}

}  // namespace

void AddProps() {
    if (GameController* controller = IdleController()) controller->DebugAddProp();
}

void ToLast() {
    GameController* controller = IdleController();
    if (!controller) return;
    LevelSettings::ToLast();
    RestartInNormalMode(*controller);
}

void ToVictory() {
    if (GameController* controller = IdleController()) controller->OnVictory();
}

void ToNext() {
    GameController* controller = IdleController();
    if (!controller) return;
    controller->DebugToNext();
    CountChestWins(1);
}

// Text that is no number becomes 0 and is turned away with everything below 1.
void ToGoto(std::string_view text) {
    GameController* controller = IdleController();
    const int number = ParseInt(text).value_or(0);
    if (!controller || number < 1) return;
    // Levels are counted from 0 inside, so entering 15 gives the target 14.
    const int target = std::min(number, kHighestLevel) - 1;
    // Counted before the jump, against the highest level so far: with that at 10, a target of 14
    // adds 4 wins. A jump back adds none.
    CountChestWins(std::max(target - LevelSettings::MaxNormalLevel(), 0));
    LevelSettings::DebugToNormalLevel(target);
    RestartInNormalMode(*controller);
}

void ToSpecialGoto(std::string_view text) {
    GameController* controller = IdleController();
    const std::optional<int> number = ParseInt(text);
    if (!controller || !number) return;
    // Unlike `ToGoto`, this takes 0 and negative numbers as the first level.
    LevelSettings::DebugToSpecialLevel(std::max(*number, 1) - 1);
    // Set before the restart, so that it is already in place when `OnRestart` runs. The mode is
    // not restored here, as the normal jumps do.
    GameController::ArriveSpecial = true;
    controller->OnRestart(GamePlayFrom::Next);
}

void Solve() {
    if (GameController* controller = IdleController()) controller->Hint();
}

std::string SwitchHitSound() {
    return SwitchSound("下落", &SoundVariants::move, {1, 2, 3, 4, 6, 22, 33, 44, 222, 333, 444});
}

std::string SwitchActiveSound() {
    return SwitchSound("抬起", &SoundVariants::lift, {0, 1, 2, 3, 22, 222});
}

std::string SwitchCompleteSound() {
    return SwitchSound("单管", &SoundVariants::complete, {1, 2});
}

std::string SwitchClickSound() {
    return SwitchSound("按键", &SoundVariants::click, {1, 2});
}

std::string SwitchVictorySound() {
    return SwitchSound("胜利", &SoundVariants::victory, {1, 2});
}

// The choice is stored even with no board; a board that is there is redrawn even while something
// moves.
void ChangeBall(std::string_view text) {
    const std::optional<int> skin = ParseInt(text);
    if (!skin) return;
    GameArchive::Instance().ShopConfig().SetUsingBallSkin(*skin);
    if (GameController* controller = GameController::Instance()) controller->ResetRender();
}

void ChangeVibrateTime(std::string_view text) {
    const std::optional<double> seconds = ParseDouble(text);
    // Out of range means the default, not the nearest limit: 12 gives 0.5, not 10.
    if (seconds) VibrateUtil::VibrateTime = *seconds < 0 || *seconds > 10 ? 0.5f : static_cast<float>(*seconds);
}

void ChangeVibrateAmplitude(std::string_view text) {
    constexpr int kStrongest = 255;
    const std::optional<int> amplitude = ParseInt(text);
    // 300 and -1 both give 255, while 0 stays 0.
    if (amplitude) VibrateUtil::VibrateAmplitude = *amplitude < 0 ? kStrongest : std::min(*amplitude, kStrongest);
}

void DoVibrate() {
    VibrateUtil::VibrateOneShot();
}

void CancelVibrate() {
    VibrateUtil::StopVibrate();
}

}  // namespace vialto::game::DebugCommands
