// A board as the solver sees it: letters in tubes, with nothing of the scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vialto::game {

/// What a move carries: the whole top run of a tube, or as much of it as fits.
struct SolverRun {
    char color = 0;
    int length = 0;
};

/// One tube.
struct SolverBottleData {
    static constexpr char kFree = '*';

    /// `balls` runs bottom to top; slots that it leaves out are free.
    explicit SolverBottleData(int nowCapacity = 4, int doneCapacity = 4, std::string_view balls = {});

    int NowCapacity() const { return static_cast<int>(data.size()); }
    int GetZeroCount() const;
    bool IsEmpty() const { return data.empty() || data.front() == kFree; }
    bool IsFull() const { return data.empty() || data.back() != kFree; }
    /// Full of one colour at the level's capacity.
    bool IsDone() const;
    /// Empty, or of one colour.
    bool IsAllSame() const;
    /// `kFree` for an empty tube.
    char GetColorToUp() const;
    int GetUpSameCount() const;

    void SetColorToUp_Clear();
    void SetColorToUp_Add(char color);

    /// What a move onto `to` would carry; nothing if the rule forbids it.
    std::optional<SolverRun> CanMove(const SolverBottleData& to) const;
    /// Makes a move that `CanMove` allowed.
    void Transition(SolverBottleData& to, SolverRun run);

    /// How mixed the tube is: 0 when it is empty, or full of one colour.
    int CalcComplexity() const;

    /// The order of tubes in a key: the emptier first, then by letters downwards, then the taller first.
    int CompareTo(const SolverBottleData& other) const;
    const std::string& ToHashString() const { return data; }
    std::string ToString() const;

    bool operator==(const SolverBottleData&) const = default;

    /// One letter a slot, bottom first.
    std::string data;
    /// The level's balls per colour. The growing extra tube holds fewer, so it is never done.
    int DoneCapacity;
};

struct SolverState {
    /// A board of equal tubes, each given by its balls.
    static SolverState Of(int capacity, const std::vector<std::string>& tubes);

    /// The same for boards that differ only in the order of their tubes.
    std::string CalcHash() const;

    /// 0 for a sorted board. `fromUp` is the colour just moved, or 0 at the start.
    int CalcComplexity(char fromUp = 0) const;

    /// In board order.
    std::vector<SolverBottleData> bottles;
};

}  // namespace vialto::game
