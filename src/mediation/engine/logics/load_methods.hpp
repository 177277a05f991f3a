// What tells the load methods apart: how each cuts a placement's units into groups.
#pragma once

#include <memory>
#include <vector>

#include "mediation/config/ad_config.hpp"
#include "mediation/core/request_parameter.hpp"

namespace vialto::admux {

class BaseLogic;
class BaseRequestGroup;

/// Claims the units that its rule matches, and makes one group of them.
struct RequestGroupGenerator {
    bool (*IsMatched)(const PlatformMedium& medium);
    std::unique_ptr<BaseRequestGroup> (*CreateRequestGroup)(BaseLogic& logic,
                                                            const std::vector<PlatformMedium>& matched);
};

/// In order: a later generator sees only the units that the earlier ones left. A method without generators of its
/// own loads as `BiddingNonBidding`.
std::vector<RequestGroupGenerator> ProvideRequestGroupGenerators(ConcurrentMode method);

/// Where the method and the configuration ask for it, adds an Adx twin of every AdMob unit to the request's placement.
void AddAdxClones(RequestParameter& reqParam);

}  // namespace vialto::admux
