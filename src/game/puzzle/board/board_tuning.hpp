// The values that shape the board and its motion, as assets/scenes/game.json gives them. Lengths are world units: one
// is 100 design pixels, so that the 1080 × 1920 screen is 10.8 units across and 19.2 down. What moves inside a tube,
// such as a ball's bounce, is measured before the board scales the tube, in which the slots are 1.2 units apart.
#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "base/clock.hpp"
#include "engine/render/particle_settings.hpp"
#include "engine/tween/ease.hpp"

namespace vialto::game {

struct MoveTuning {
    /// Lifting the top ball, and putting it back.
    Seconds activeDuration = 150ms;
    Seconds cancelDuration = 150ms;
    /// Between the balls of one move.
    Seconds moveDelay = 150ms;
    Seconds moveDuration = 300ms;
    /// Whether a flight lasts longer by `moveIncrement` for each unit of distance.
    bool useMoveIncrement = false;
    Seconds moveIncrement = 10ms;
    /// Revealing a hidden ball.
    Seconds ballShowDuration = 200ms;

    /// The landing ball's bounce: up by `ballJumpHeight`, a little more than a slot, and back.
    Seconds ballJumpDuration = 130ms;
    float ballJumpHeight = 1.3f;
    int ballJumpRate = 0;
    Ease ballJumpEase = Ease::Linear;
};
BOOST_DESCRIBE_STRUCT(MoveTuning, (),
                      (activeDuration, cancelDuration, moveDelay, moveDuration, useMoveIncrement, moveIncrement,
                       ballShowDuration, ballJumpDuration, ballJumpHeight, ballJumpRate, ballJumpEase))

/// Where the control points of a flight's curve lie, from the hover points of its two tubes.
struct FlightTuning {
    /// Above both, within a row.
    float verticalOffset = 0;
    /// Between rows: above the higher tube; above the lower one; and how far that one leans to the other.
    float control1VerOffset = 0;
    float control2VerOffset = 0;
    float control2HorOffset = 0;
    /// Whether they grow by so much for each unit of distance.
    bool useOffsetIncrement = false;
    float verOffsetIncrement = 0;
    float horOffsetIncrement = 0;
    int segmentCount = 1;
};
BOOST_DESCRIBE_STRUCT(FlightTuning, (),
                      (verticalOffset, control1VerOffset, control2VerOffset, control2HorOffset, useOffsetIncrement,
                       verOffsetIncrement, horOffsetIncrement, segmentCount))

/// A tube drops into place, and after `interval` its balls fall into it, `ballDelay` apart.
struct EntryTuning {
    float bottleStartHeight = 0;
    Seconds bottleFadeDuration{};
    Seconds bottleMoveDuration{};
    Seconds interval{};
    Seconds ballFadeDuration{};
    Seconds ballMoveDuration{};
    Seconds ballDelay{};
};
BOOST_DESCRIBE_STRUCT(EntryTuning, (),
                      (bottleStartHeight, bottleFadeDuration, bottleMoveDuration, interval, ballFadeDuration,
                       ballMoveDuration, ballDelay))

/// The layout of boards with at least `count` tubes.
struct GridLimit {
    int count = 0;
    int rowMax = 1;
    float scale = 1;
};
BOOST_DESCRIBE_STRUCT(GridLimit, (), (count, rowMax, scale))

/// The largest scale of a crowded special board whose tubes are at least `height` balls high.
struct HeightLimit {
    int height = 0;
    float scale = 1;
};
BOOST_DESCRIBE_STRUCT(HeightLimit, (), (height, scale))

struct GridTuning {
    /// Each ascending: the last entry that applies is taken.
    std::vector<GridLimit> limits;
    std::vector<GridLimit> specialLimits;
    std::vector<HeightLimit> heightLimits;

    bool animated = false;
    Seconds duration{};
    /// The middle of a single row.
    float verticalOffset = 1;

    /// Whether the area to fill is the screen's playground rather than `realWidth` by `realHeight`.
    bool reSize = true;
    float realWidth = 0;
    float realHeight = 0;
    float realHorPadding = 0;
    float realUpPadding = 0;
    float realDownPadding = 0;
};
BOOST_DESCRIBE_STRUCT(GridTuning, (),
                      (limits, specialLimits, heightLimits, animated, duration, verticalOffset, reSize, realWidth,
                       realHeight, realHorPadding, realUpPadding, realDownPadding))

struct EffectTuning {
    /// Where a ball lands.
    ParticleSettings knock;
    /// Out of a completed tube's mouth, and behind it. Both take the colour of its balls.
    ParticleSettings foreComplete;
    ParticleSettings backComplete;
    /// All over the board, when a tube is completed.
    ParticleSettings boardComplete;
};
BOOST_DESCRIBE_STRUCT(EffectTuning, (), (knock, foreComplete, backComplete, boardComplete))

struct BoardTuning {
    MoveTuning move;
    FlightTuning flight;
    EntryTuning entry;
    GridTuning grid;
    EffectTuning effects;
};
BOOST_DESCRIBE_STRUCT(BoardTuning, (), (move, flight, entry, grid, effects))

}  // namespace vialto::game
