#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/solver/solver.hpp"

namespace vialto::game {

/// The paths found so far, by board key, and the keys that wait for a search.
class SolverCache {
public:
    /// Stores the path of a key, which stops waiting; an empty path says that the board has no way on. Every later
    /// board of the path is stored too, so that following hints follows one solution and can't go in circles.
    void StoreCache(const std::string& hash, SolverPath result);

    /// False if the key was waiting already.
    bool AddPreHash(const std::string& hash);
    const std::vector<std::string>& PreCalculateList() const { return _preCalculateList; }

    bool HasCache(const std::string& hash) const { return _cacheDic.contains(hash); }

    /// The next move as (from, to) in the tube order of `board`, whichever order it was solved in; (-1, -1) if no
    /// move is known.
    std::pair<int, int> GetSolve(const SolverState& board) const;

    void Clear();

private:
    struct Entry {
        std::shared_ptr<const SolverPath> path;
        /// Where on the path this key's board lies.
        size_t position = 0;
    };

    std::unordered_map<std::string, Entry> _cacheDic;
    std::vector<std::string> _preCalculateList;
};

}  // namespace vialto::game
