/*
 * Creates the logger on the first call, with the log level set at that moment, and then reuses it.
 */
#include "framework/experiment/experiment_log.hpp"

#include "base/immortal.hpp"
#include "framework/experiment/experiment_settings.hpp"

namespace vialto::nimbra {

const Logger& ExperimentLog() {
    static const Immortal<Logger> logger(
        LogUtils::Provide("ExperimentModule", ExperimentSettings::LoadSettings().LogLevel));
    return *logger;
}

}  // namespace vialto::nimbra
