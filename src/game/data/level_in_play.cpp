/*
 * Remembers which level is on the board and answers for it, with fallbacks when there is none.
 * `Enter` and `Leave` set and clear one shared value, which the queries read.
 */
#include "game/data/level_in_play.hpp"

#include <optional>

#include "game/data/game_archive.hpp"
#include "game/data/level_settings.hpp"

namespace vialto::game {
namespace {

struct Entered {
    LevelMode mode;
    int number;
};

// Mode and number live in one optional, so they can't get out of step. Entering again simply
// replaces both.
std::optional<Entered> entered;

}  // namespace

void LevelInPlay::Enter(game::LevelMode mode, int levelNumber) {
    entered = {mode, levelNumber};
}

void LevelInPlay::Leave() {
    entered.reset();
}

bool LevelInPlay::IsEntered() {
    return entered.has_value();
}

int LevelInPlay::LevelIndex() {
    // The stored maximum is an index from 0, hence the 1: index 11 reports level 12.
    return entered ? entered->number : LevelSettings::MaxNormalLevel() + 1;
}

LevelMode LevelInPlay::LevelMode() {
    return entered ? entered->mode : game::LevelMode::Classic;
}

int LevelInPlay::RankLid() {
    return GameArchive::Instance().AnalysisArchive().GetCumulateLevel();
}

int GameControllerExtension::ToActivityID(LevelMode mode) {
    if (mode == LevelMode::Classic) return 0;
    return mode == LevelMode::Special ? 1 : -1;
}

std::string GameControllerExtension::ToActivityName(LevelMode mode) {
    if (mode == LevelMode::Classic) return "classic";
    return mode == LevelMode::Special ? "special" : "unknown";
}

}  // namespace vialto::game
