#pragma once

#include <string>
#include <utility>

namespace vialto::admux {

/// What the backend is told when it is asked for the ad configuration.
class MediationParameter {
public:
    MediationParameter(std::string appId, std::string appLanguage)
        : _appId(std::move(appId)), _appLanguage(std::move(appLanguage)) {}

    /// The query, percent-encoded and without the "?".
    std::string ToGetParameters() const;

private:
    std::string _appId;
    std::string _appLanguage;
};

struct DomainDistribution {
    /// The host that serves the ad configuration.
    static std::string DistributeDomain();
};

}  // namespace vialto::admux
