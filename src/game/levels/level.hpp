#pragma once

#include <vector>

#include <boost/describe/enum.hpp>

namespace vialto::game {

/// `Gray` is the mask of a hidden ball; no shipped level holds it.
enum class BallColor {
    Empty,
    Red,
    Blue,
    Yellow,
    Green,
    Purple,
    Orange,
    BluishGreen,
    Pink,
    LightPurple,
    RoseRed,
    LightBlue,
    BlackGreen,
    Gray,
};
BOOST_DESCRIBE_ENUM(BallColor, Empty, Red, Blue, Yellow, Green, Purple, Orange, BluishGreen, Pink, LightPurple, RoseRed,
                    LightBlue, BlackGreen, Gray)

namespace BallColorExtension {

/// The colour's letter in level text: 'a' for `Red` to 'm' for `Gray`.
constexpr char ColorToChar(BallColor color) {
    return static_cast<char>(static_cast<int>(color) + ('a' - 1));
}

/// The reverse of `ColorToChar`. Any other character gives a value for which `IsColor` is false.
constexpr BallColor CharToColor(char letter) {
    return static_cast<BallColor>(static_cast<unsigned char>(letter) - ('a' - 1));
}

constexpr bool IsColor(BallColor color) {
    return color >= BallColor::Red && color <= BallColor::Gray;
}

}  // namespace BallColorExtension

enum class LevelMode { Classic, Special };
BOOST_DESCRIBE_ENUM(LevelMode, Classic, Special)

struct BallData {
    BallData Copy() const { return *this; }
    bool operator==(const BallData&) const = default;

    BallColor color = BallColor::Empty;
};

/// One tube of a level.
struct BottleData {
    BottleData Copy() const { return *this; }
    bool operator==(const BottleData&) const = default;

    bool IsEmpty() const { return balls.empty(); }
    /// The number of balls whose colour is not `Empty`.
    int RealLength() const;
    /// Holds at least `maxSize` balls, all of one colour.
    bool IsComplete(int maxSize) const;

    std::vector<BallData> balls;  ///< From the bottom up.
};

/// A board as it starts. It is a plain value, so a copy shares nothing with its source.
struct NormalLevel {
    static constexpr int kDefaultHeight = 4;

    NormalLevel Copy() const { return *this; }
    bool operator==(const NormalLevel&) const = default;

    int levelIndex = 0;        ///< The number the player sees, from 1.
    bool isHideLevel = false;  ///< Only the top ball of each tube starts visible.
    int bottleHeight = kDefaultHeight;
    std::vector<BottleData> bottles;
};

struct SpecialLevel {
    bool operator==(const SpecialLevel&) const = default;

    int condition = 0;  ///< The number of the normal level whose win opens this one.
    NormalLevel levelData;
};

}  // namespace vialto::game
