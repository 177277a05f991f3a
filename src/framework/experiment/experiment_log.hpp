#pragma once

#include "framework/logging/logger.hpp"

namespace vialto::nimbra {

inline constexpr char kBlankExperimentName[] = "Experiment's name can not be null or empty.";

/// The logger that the experiments package shares with its helpers.
const Logger& ExperimentLog();

}  // namespace vialto::nimbra
