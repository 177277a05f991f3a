#include "curves.hpp"

#include <algorithm>

namespace vialto::levels {
namespace {

constexpr int kGentleLevels = 20;
constexpr int kFirstHiddenLevel = 13;

/// Ten levels make a wave: two climbs, each ending in a peak and followed by a breather.
constexpr std::array<double, 10> kWave = {0.66, 0.84, 0.96, 1.06, 1.20, 0.72, 0.90, 1.02, 1.14, 1.32};

/// The middle of the waves: quick growth at first, then slow for ever.
double Trend(int number) {
    constexpr std::pair<int, double> kPoints[] = {{3, 8},    {20, 18},  {50, 27},   {100, 35},
                                                  {300, 44}, {600, 49}, {1000, 52}, {kNormalLevels, 54}};
    const auto* next = std::ranges::find_if(kPoints + 1, std::end(kPoints) - 1,
                                            [number](const auto& point) { return point.first >= number; });
    const auto [fromNumber, fromScore] = *(next - 1);
    return fromScore + (next->second - fromScore) * (number - fromNumber) / (next->first - fromNumber);
}

/// The gaps share no factor with the wave, so hidden balls meet peaks and breathers alike.
bool IsHidden(int number) {
    const int gap = number <= 60 ? 13 : number <= 150 ? 9 : number <= 500 ? 7 : 3 + 4 * (number / 21 % 2);
    return number >= kFirstHiddenLevel && number % gap == 0;
}

}  // namespace

Wish NormalWish(int number) {
    const double wave = kWave[(number - 1) % kWave.size()];
    if (number <= kGentleLevels) {
        const double ripple = 1 + (wave - 1) / 3;
        return {.score = Trend(number) * ripple, .hidden = IsHidden(number), .mostDeadEnds = 0.06};
    }
    const bool isBreather = wave < 0.75;
    return {.score = Trend(number) * wave, .hidden = IsHidden(number), .mostDeadEnds = isBreather ? 0.3 : 0.9};
}

Wish GroupWish(const Group& group, int number) {
    Wish wish = NormalWish(number);
    if (number > kGentleLevels) wish.score *= group.factor;
    if (&group == &kGroups.front()) wish.mostDeadEnds = std::min(wish.mostDeadEnds, 0.3);
    return wish;
}

Wish SpecialWish(int number) {
    const bool isTallest = number % 3 == 0;
    const double trend = 16 + 44.0 * number / (number + 12);
    return {.score = trend * (0.85 + 0.1 * (number % 4)),
            .hidden = number >= 10 && number % 5 == 0,
            .height = isTallest ? 8 : 6,
            // The tallest tubes have to fit in one row, beside the extra tube.
            .mostColours = isTallest ? 5 : 8,
            .mostDeadEnds = number <= 5 ? 0.2 : 0.8};
}

int SpecialCondition(int number) {
    // Often at first, to show that they exist; then every twentieth level, after a breather.
    constexpr int kFrequent = 30;
    return number <= kFrequent ? 10 * number + 1 : 10 * kFrequent + 20 * (number - kFrequent) + 1;
}

}  // namespace vialto::levels
