#pragma once

#include <string_view>

#include "framework/experiment/experiment.hpp"

namespace vialto::nimbra {

/// The game's way to the experiments package. Without that package no experiment is open. Main thread only.
class ExperimentClient {
public:
    static constexpr int MinIdInclude = 1;
    static constexpr int MaxIDExclude = 1000;

    static bool IsInitialized();
    /// `Invalidate` if no such experiment is open for this player.
    static ExperimentGroup WhichGroup(std::string_view name);
};

}  // namespace vialto::nimbra
