/*
 * Searches the boards reachable from a start, expanding the one with the lowest `f` first, where
 * `f` is moves made plus remaining complexity plus a bonus. `Run` takes the best candidate from
 * the queue and `ListOptions` tries its moves. `TryMove` drops illegal moves and boards already
 * met, and `Open` stores the rest with a link to their parent, from which `PathTo` rebuilds the
 * solution. Early on, a greedy move into an empty tube gets a large bonus, so its branch is
 * explored ahead of the others.
 */
#include "game/solver/solver.hpp"

#include <algorithm>
#include <deque>
#include <queue>
#include <string_view>
#include <unordered_set>

#include <fmt/format.h>

namespace vialto::game {
namespace {

// A greedy move carries -100, its child -105, the next -110. As a move adds only 1 to `f`, such a
// branch gains 4 with each step, before complexity is counted.
constexpr int kGreedyBonus = -100;
constexpr int kGreedyBonusPerMove = -5;

/// The first tube topped with `color`, else tube 0. An empty tube is topped with `kFree`.
int GetFirstBottleIndex(const SolverState& state, char color) {
    const auto found = std::ranges::find(state.bottles, color, &SolverBottleData::GetColorToUp);
    return found == state.bottles.end() ? 0 : static_cast<int>(found - state.bottles.begin());
}

int GetZeroBottleIndex(const SolverState& state) {
    return GetFirstBottleIndex(state, SolverBottleData::kFree);
}

class Search {
public:
    // `options` is held by reference and must outlive the search. The empty tubes are counted
    // once, on the start board.
    Search(const SolverState& start, const SolverOptions& options)
        : _options(options), _haveZero(HaveZeroBottle(start)) {
        const int complexity = start.CalcComplexity();
        Open(nullptr,
             {.DoneSolverState = start, .stateHash = start.CalcHash(), .complexity = complexity, .f = complexity});
    }

    std::optional<SolverPath> Run() {
        while (!_open.empty()) {
            Node& node = _nodes[_open.top().index];
            _open.pop();
            // Tested before the check for a solution, so a sorted board beyond the limit isn't
            // returned. The second limit counts boards stored, not boards expanded.
            if (node.move.step > _options.step || _nodes.size() > _options.mostBoards) {
                Report(fmt::format("超过步数:min.step:{}  StepOver :{}", node.move.step, _expanded));
                return SolverPath();
            }
            if (node.move.complexity == 0) {
                Report(fmt::format("已解:Open:{}  Close:{}", _open.size(), _expanded));
                // A start that is already sorted gives a path of one entry, so an empty path can
                // only mean that the search gave up.
                return PathTo(node);
            }
            ListOptions(node);
        }
        // The queue ran dry, so no unseen board can be reached.
        Report(fmt::format("无解:Close:{}", _expanded));
        return std::nullopt;
    }

private:
    struct Node {
        const Node* parent;
        SolverTransition move;
    };

    // `std::priority_queue` puts the greatest element on top, hence the reversed comparison of
    // `f`. Holding an index keeps whole boards from being moved about in the heap.
    struct Candidate {
        int f;
        size_t index;

        /// The queue's top is the lowest `f`, and of those the newest.
        bool operator<(const Candidate& other) const { return f != other.f ? f > other.f : index < other.index; }
    };

    void ListOptions(const Node& node) {
        ++_expanded;
        const SolverState& state = node.move.DoneSolverState;
        // With two empty tubes at the start, boards at steps 0, 1 and 2 get a greedy try. It must
        // come before the plain moves: the board it makes is then already seen when the loop below
        // meets the same move, and so keeps its bonus.
        if (_haveZero > 0 && node.move.step <= _haveZero) {
            if (const char color = GetMaxCountColor(state)) {
                TryMove(node, GetFirstBottleIndex(state, color), GetZeroBottleIndex(state), kGreedyBonus);
            }
        }
        const int bonus = node.move.recheckComplexity < 0 ? node.move.recheckComplexity + kGreedyBonusPerMove : 0;
        for (int from = 0; from < std::ssize(state.bottles); ++from) {
            for (int to = 0; to < std::ssize(state.bottles); ++to) TryMove(node, from, to, bonus);
        }
    }

    void TryMove(const Node& node, int from, int to, int bonus) {
        const SolverState& before = node.move.DoneSolverState;
        const auto run = from == to ? std::nullopt : before.bottles[from].CanMove(before.bottles[to]);
        if (!run) return;

        // Works on a copy, as `before` belongs to a stored node that other moves still start from.
        SolverTransition move{.fromBottleIndex = from, .toBottleIndex = to, .DoneSolverState = before};
        move.DoneSolverState.bottles[from].Transition(move.DoneSolverState.bottles[to], *run);
        move.stateHash = move.DoneSolverState.CalcHash();
        // The first way to a board stands, even if a later one is shorter, so the path found
        // needn't be the shortest.
        if (_seen.contains(move.stateHash)) return;
        move.step = node.move.step + 1;
        move.complexity = move.DoneSolverState.CalcComplexity(run->color);
        move.recheckComplexity = bonus;
        // At step 3 with complexity 12, `f` is 15 on a plain branch and -85 right after a greedy
        // move.
        move.f = move.step + move.complexity + bonus;
        Open(&node, std::move(move));
    }

    void Open(const Node* parent, SolverTransition move) {
        // The size before `push_back` is the index of the new node, so this line has to come
        // first.
        _open.push({move.f, _nodes.size()});
        _nodes.push_back({parent, std::move(move)});
        // The set holds views, so the key must be the stored node's string, not that of the
        // parameter, which dies on return.
        _seen.insert(_nodes.back().move.stateHash);
    }

    static SolverPath PathTo(const Node& end) {
        SolverPath path;
        for (const Node* node = &end; node; node = node->parent) path.push_back(node->move);
        std::ranges::reverse(path);
        return path;
    }

    void Report(const std::string& line) const {
        if (_options.debugLog) _options.debugLog(line);
    }

    const SolverOptions& _options;
    const int _haveZero;
    /// A deque never moves its elements, so parents and keys can be pointed to.
    std::deque<Node> _nodes;
    std::unordered_set<std::string_view> _seen;
    std::priority_queue<Candidate> _open;
    int _expanded = 0;
};

}  // namespace

std::optional<SolverPath> Solve(const SolverState& start, const SolverOptions& options) {
    return Search(start, options).Run();
}

int HaveZeroBottle(const SolverState& state) {
    return static_cast<int>(std::ranges::count_if(state.bottles, &SolverBottleData::IsEmpty));
}

// A colour's first mixed tube counts 1 and each later one adds the length of its top run: a run of
// 3 and then one of 2 make 3.
char GetMaxCountColor(const SolverState& state) {
    // Of equal counts the earlier place wins, and a new colour takes the place most recently vacated.
    std::vector<SolverRun> counts;
    std::vector<size_t> vacated;
    std::string done;
    for (const SolverBottleData& tube : state.bottles) {
        const char top = tube.GetColorToUp();
        const auto counted = std::ranges::find(counts, top, &SolverRun::color);
        if (tube.IsAllSame()) {
            // Keeps later mixed tubes from counting this colour; the lines below remove what
            // earlier ones counted.
            done += top;
            if (counted == counts.end()) continue;
            *counted = {};
            vacated.push_back(counted - counts.begin());
        } else if (counted != counts.end()) {
            counted->length += tube.GetUpSameCount();
        } else if (done.find(top) != std::string::npos) {
            continue;
        } else if (vacated.empty()) {
            counts.push_back({top, 1});
        } else {
            counts[vacated.back()] = {top, 1};
            vacated.pop_back();
        }
    }
    const auto best = std::ranges::max_element(counts, {}, &SolverRun::length);
    // A colour that tops a single mixed tube scores 1 and is passed over. The zero returned then
    // reads as false in `ListOptions`.
    return best != counts.end() && best->length >= 2 ? best->color : '\0';
}

}  // namespace vialto::game
