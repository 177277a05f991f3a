#pragma once

#include <map>

#include "game/data/singleton.hpp"
#include "game/levels/level.hpp"

namespace vialto::game {

/// The level experiment: its group B plays five built-in layouts in place of authored levels. Main thread only.
class SimpleLevelExpManager final : public Singleton<SimpleLevelExpManager> {
public:
    /// Reads the layouts. Until then no level is replaced.
    void Init();

    /// The level to play at `sourceIndex` (from 0): a built-in one, or a copy of `originLevel`.
    NormalLevel GetSimpleLevel(int sourceIndex, const NormalLevel& originLevel) const;

private:
    friend Singleton;
    SimpleLevelExpManager() = default;

    std::map<int, NormalLevel> _simpleLevels;  // By level number.
};

}  // namespace vialto::game
