#pragma once

#include "mediation/engine/groups/request_group.hpp"

namespace vialto::admux {

/// Starts all its units, one a frame, and reports the best ad once every one has finished.
class ParallaxRequestGroup : public BaseRequestGroup {
public:
    ParallaxRequestGroup(BaseLogic& logic, std::vector<AdParameter> requests)
        : BaseRequestGroup(logic, std::move(requests)) {}

private:
    Task<GroupResult> StartRequestGroup() override;
};

}  // namespace vialto::admux
