/*
 * Decides whether an experiment's configuration can be used, and renders configurations as text.
 * The checks for local and remote experiments build on the basic one for id and name, and the
 * module skips, with a warning, what fails them.
 */
#include "framework/experiment/experiment_config.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/text.hpp"
#include "framework/experiment/experiment_client.hpp"
#include "framework/experiment/experiment_log.hpp"

namespace vialto::nimbra {
namespace {

// The upper bound is excluded: 1 and 999 pass, 0 and 1000 don't. A config whose id was left at its
// default of 0 is thus refused.
bool IsAllowedId(int id) {
    return id >= ExperimentClient::MinIdInclude && id < ExperimentClient::MaxIDExclude;
}

}  // namespace

bool BasicExperimentConfig::Check() const {
    return IsAllowedId(id) && !IsBlank(experimentName);
}

// If both are wrong, the exception is about the id, which is tested first.
void BasicExperimentConfig::Validate() const {
    if (!IsAllowedId(id)) throw std::invalid_argument(fmt::format("Experiment's id [{}] is not allowed!", id));
    if (IsBlank(experimentName)) throw std::invalid_argument(kBlankExperimentName);
}

std::string LocalExpConfig::ToString() const {
    return fmt::format("weights: {}, targetObject: {}, strategy: {}", fmt::join(weights, ":"), EnumName(targetObject),
                       EnumName(strategy));
}

std::string VariantInfo::ToString() const {
    return fmt::format("group: {}, arguments: [{}]", EnumName(group), ListText(arguments));
}

bool RemoteExpConfig::Check() const {
    if (!BasicExperimentConfig::Check() || variantInfos.empty()) return false;
    if (std::ranges::count(variantInfos, ExperimentGroup::Invalidate, &VariantInfo::group) > 0) {
        ExperimentLog().Error(
            "After version v2.0.1, the `ExperimentGroup.Benchmark` has been deleted. If this error occurs, please "
            "reconfigure the remote configuration experiment and try to run it again");
        return false;
    }
    // `front()` is valid because an empty list was refused above. Variants with 2 and 2 arguments
    // pass; 2 and 3, or 0 and 0, don't.
    const size_t count = variantInfos.front().arguments.size();
    return count > 0 &&
           std::ranges::all_of(variantInfos, [&](const auto& variant) { return variant.arguments.size() == count; });
}

std::string RemoteExpConfig::ToString() const {
    return "variantInfos: " + ListText(variantInfos);
}

}  // namespace vialto::nimbra
