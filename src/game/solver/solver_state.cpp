/*
 * Holds the rules and the scoring of the solver's boards. A tube is a string filled from the
 * bottom without gaps, and the free slots at its end are trimmed to find its balls, which the
 * counts, the move rule and the score build on. CanMove says what a move would carry and
 * Transition carries it out. A whole board is keyed by its sorted tubes and scored by summing
 * theirs.
 */
#include "game/solver/solver_state.hpp"

#include <algorithm>

namespace vialto::game {
namespace {

// The view points into the tube's own string, so it must not outlive a change of that string.
// "ab**" gives "ab".
std::string_view BallsOf(const SolverBottleData& tube) {
    size_t count = tube.data.size();
    while (count > 0 && tube.data[count - 1] == SolverBottleData::kFree) --count;
    return {tube.data.data(), count};
}

}  // namespace

SolverBottleData::SolverBottleData(int nowCapacity, int doneCapacity, std::string_view balls)
    : data(balls), DoneCapacity(doneCapacity) {
    // Pads a short string with free slots and cuts a long one: five balls in a tube of four lose
    // the topmost.
    data.resize(nowCapacity, kFree);
}

int SolverBottleData::GetZeroCount() const {
    return static_cast<int>(data.size() - BallsOf(*this).size());
}

bool SolverBottleData::IsDone() const {
    return NowCapacity() == DoneCapacity && IsFull() && IsAllSame();
}

bool SolverBottleData::IsAllSame() const {
    return GetUpSameCount() == std::ssize(BallsOf(*this));
}

char SolverBottleData::GetColorToUp() const {
    return IsEmpty() ? kFree : BallsOf(*this).back();
}

int SolverBottleData::GetUpSameCount() const {
    const std::string_view balls = BallsOf(*this);
    // An empty tube gives 0, since the predicate, which reads back(), is not called on an empty
    // range.
    const auto runEnd = std::find_if(balls.rbegin(), balls.rend(), [&](char ball) { return ball != balls.back(); });
    return static_cast<int>(runEnd - balls.rbegin());
}

void SolverBottleData::SetColorToUp_Clear() {
    if (!IsEmpty()) data[BallsOf(*this).size() - 1] = kFree;
}

void SolverBottleData::SetColorToUp_Add(char color) {
    if (!IsFull()) data[BallsOf(*this).size()] = color;
}

std::optional<SolverRun> SolverBottleData::CanMove(const SolverBottleData& to) const {
    if (IsEmpty() || to.IsFull()) return std::nullopt;
    const char color = GetColorToUp();
    if (!to.IsEmpty() && to.GetColorToUp() != color) return std::nullopt;
    // Carries what fits: "abb*" onto "b***" gives min(3, 2) = 2 balls.
    return SolverRun{color, std::min(to.GetZeroCount(), GetUpSameCount())};
}

// Needs a run that CanMove gave for these same two tubes. A longer one would go on taking balls of
// other colours, and a full target drops what is added.
void SolverBottleData::Transition(SolverBottleData& to, SolverRun run) {
    for (int ball = 0; ball < run.length; ++ball) {
        SetColorToUp_Clear();
        to.SetColorToUp_Add(run.color);
    }
}

// `runs` holds one letter for each run so far, and the final factor is their number. "ab**" scores
// 3 for the bottom ball and 1 ^ 2 = 3 for the new colour, so 6 * 2 = 12. "abab" adds 3 for each
// colour that returns: 12 * 4 = 48.
int SolverBottleData::CalcComplexity() const {
    constexpr int kBottomBall = 3;
    // An exclusive-or, not a square: the search's other weights were tuned against it.
    const auto weight = [](size_t distance) { return static_cast<int>(distance ^ 2); };

    std::string runs;
    int score = 0;
    for (const char ball : BallsOf(*this)) {
        if (runs.empty()) {
            score = kBottomBall;
        } else if (runs.find(ball) == std::string::npos) {
            score += weight(runs.size());
        } else {
            for (size_t run = 0; run < runs.size(); ++run) {
                if (runs[run] == ball) score += weight(runs.size() - 1 - run);
            }
        }
        if (!runs.ends_with(ball)) runs += ball;
    }
    return runs.size() == 1 && IsFull() ? 0 : score * static_cast<int>(runs.size());
}

int SolverBottleData::CompareTo(const SolverBottleData& other) const {
    const int emptier = other.GetZeroCount() - GetZeroCount();
    return emptier != 0 ? emptier : other.data.compare(data);
}

std::string SolverBottleData::ToString() const {
    std::string text;
    for (const char slot : data) text += {slot, ','};
    return text + std::to_string(CalcComplexity()) + "|";
}

SolverState SolverState::Of(int capacity, const std::vector<std::string>& tubes) {
    SolverState state;
    for (const std::string& balls : tubes) state.bottles.emplace_back(capacity, capacity, balls);
    return state;
}

std::string SolverState::CalcHash() const {
    std::vector<const SolverBottleData*> sorted;
    sorted.reserve(bottles.size());
    for (const SolverBottleData& tube : bottles) sorted.push_back(&tube);
    // Sorts pointers, which leaves the board's own order as it is for the move indices.
    std::ranges::sort(sorted, [](const auto* left, const auto* right) { return left->CompareTo(*right) < 0; });

    std::string key;
    for (const SolverBottleData* tube : sorted) {
        // A short tube is marked, or "ab" beside "cdef" would read like "abcd" beside "ef".
        if (tube->NowCapacity() != tube->DoneCapacity) key += '|';
        key += tube->ToHashString();
    }
    return key;
}

int SolverState::CalcComplexity(char fromUp) const {
    int sum = 0;
    for (const SolverBottleData& tube : bottles) {
        sum += tube.CalcComplexity();
        // The lines below read two slots, so shorter tubes stop here, as do tubes met while the
        // sum is still 0. With `fromUp` 'a', "ab**" counts 12 + 3 = 15 and "aa**" counts 5 - 1 =
        // 4.
        if (sum == 0 || tube.NowCapacity() < 2) continue;
        // Favours piling the moved colour up from the bottom of a tube.
        const bool first = tube.data[0] == fromUp;
        const bool second = tube.data[1] == fromUp;
        if (first && second) {
            sum -= 1;
        } else if (first) {
            sum += 3;
        } else if (second) {
            sum += 2;
        }
    }
    return sum;
}

}  // namespace vialto::game
