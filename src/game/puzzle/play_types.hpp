#pragma once

#include <boost/describe.hpp>

namespace vialto::game {

enum class GameState {
    /// Until the first level is built.
    OnCreate,
    Waiting,
    /// Something moves. Taps still count, but the buttons refuse.
    Executing,
    /// Until the next level is built.
    OnVictory,
};
BOOST_DESCRIBE_ENUM(GameState, OnCreate, Waiting, Executing, OnVictory)

/// The kinds of special level.
enum class SpecialMode { LongBottle };

/// Why a level is being built.
enum class GamePlayFrom { Start, Restart, Next };

enum class GameAction { Active, Cancel, Switch, AllSuccess, PartialSuccess, Revoke, AddTube, Restart };

/// The tap that the first level's tutorial waits for.
enum class GuideStep { Lift, Drop, Done };

}  // namespace vialto::game
