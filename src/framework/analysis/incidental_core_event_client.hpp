#pragma once

#include "base/task.hpp"
#include "framework/analysis/condition.hpp"
#include "framework/analysis/user_profile.hpp"

namespace vialto::nimbra {

/// The framework's own reports at every launch.
struct IncidentalCoreEventClient {
    /// Reports the profile as properties, the first open, and, once an install, that the phone has an advertising id.
    /// `analysis` lives for the process.
    static Task<> StartAnalysis(ICondition& analysis, bool firstOpen);

    static void HandleInstallDaysProperty(const UserProfile& profile, ICondition& analysis);
};

}  // namespace vialto::nimbra
