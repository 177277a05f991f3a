/*
 * Answers move lookups from solved paths. A stored path is shared by the entries of its boards,
 * each with its own position, and a lookup turns the step after that position into tube indices of
 * the asking board. A key queued by AddPreHash leaves the queue once its path is stored.
 */
#include "game/solver/solver_cache.hpp"

#include <algorithm>

namespace vialto::game {
namespace {

constexpr int kNoTube = -1;

int IndexOf(const SolverState& board, const SolverBottleData& tube, int except) {
    for (int index = 0; index < std::ssize(board.bottles); ++index) {
        if (index != except && board.bottles[index] == tube) return index;
    }
    return kNoTube;
}

}  // namespace

void SolverCache::StoreCache(const std::string& hash, SolverPath result) {
    const auto path = std::make_shared<const SolverPath>(std::move(result));
    _cacheDic[hash] = {path, 0};
    // Position 0 is the board of `hash` itself, entered above. An empty path skips the loop, yet
    // its entry still makes HasCache true.
    for (size_t position = 1; position < path->size(); ++position) {
        _cacheDic[(*path)[position].stateHash] = {path, position};
    }
    std::erase(_preCalculateList, hash);
}

bool SolverCache::AddPreHash(const std::string& hash) {
    if (std::ranges::find(_preCalculateList, hash) != _preCalculateList.end()) return false;
    _preCalculateList.push_back(hash);
    return true;
}

std::pair<int, int> SolverCache::GetSolve(const SolverState& board) const {
    const auto found = _cacheDic.find(board.CalcHash());
    // The last board of a path has no step after it: with 3 boards, position 2 gives 3 >= 3.
    if (found == _cacheDic.end() || found->second.position + 1 >= found->second.path->size()) return {kNoTube, kNoTube};

    const auto& [path, position] = found->second;
    const SolverState& solved = (*path)[position].DoneSolverState;
    const SolverTransition& move = (*path)[position + 1];
    if (solved.bottles == board.bottles) return {move.fromBottleIndex, move.toBottleIndex};
    // Equal keys can come from another tube order, so the tubes are found by content. `from` is
    // left out of the second search, or a move between two tubes "aa**" would name one tube twice.
    const int from = IndexOf(board, solved.bottles[move.fromBottleIndex], kNoTube);
    return {from, IndexOf(board, solved.bottles[move.toBottleIndex], from)};
}

void SolverCache::Clear() {
    _cacheDic.clear();
    _preCalculateList.clear();
}

}  // namespace vialto::game
