#pragma once

#include <string>

#include "game/data/prop_settings.hpp"
#include "game/puzzle/play_types.hpp"

namespace vialto::game {

struct PlayRecords;

namespace GameControllerExtension {

/// The props share their numbers with moves: reports tell them apart by the event.
int ToActionID(GameAction action);

}  // namespace GameControllerExtension

/// The analytics events of play. Reports rely on their names, and on the order and spelling of their parameters.
class PlayReporter {
public:
    /// `records` outlives it.
    explicit PlayReporter(const PlayRecords& records) : _records(records) {}

    /// The level in play, as events and ad requests describe it.
    static std::string LevelStartConfig();

    /// Before the level is marked as reached.
    static void SendGameNewStart(GamePlayFrom from);
    /// Before the attempt's records are reset.
    void SendGameRestart() const;
    void SendGameContinue(const std::string& situation) const;
    void SendGameWin() const;
    void SendFinish(char color) const;
    void SendGameAction(const std::string& situation) const;
    void SendPropClick(GameAction action, bool isAd) const;
    void SendPropAction(GameAction action, bool isAd, PropSettings::PropUse use) const;
    static void SendSpecialQuit(bool isAd);

private:
    const PlayRecords& _records;
};

}  // namespace vialto::game
