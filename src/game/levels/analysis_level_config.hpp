#pragma once

#include <optional>
#include <string>

#include "game/levels/level.hpp"

namespace vialto::game {

/// The level that the catalog handed out last, as analytics events and ad requests describe it.
struct AnalysisLevelConfig {
    /// Such as "[fj**,****]", cut to the 100 characters an event parameter may hold. Empty before the first level.
    std::string ToAnalysisStr() const;

    std::optional<game::NormalLevel> NormalLevel;
};

}  // namespace vialto::game
