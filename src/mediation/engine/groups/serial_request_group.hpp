#pragma once

#include <optional>

#include "mediation/engine/groups/request_group.hpp"

namespace vialto::admux {

/// The waterfall: one unit at a time, ending with the first ad.
class SerialRequestGroup final : public BaseRequestGroup {
public:
    SerialRequestGroup(BaseLogic& logic, std::vector<AdParameter> requests)
        : BaseRequestGroup(logic, std::move(requests)) {}

    /// Gives up the units from this position on, the running one included, because an ad worth more is in hand. The
    /// position only ever moves to the front; a negative one is ignored.
    void CancelWithSequence(int targetSequence);

private:
    Task<GroupResult> StartRequestGroup() override;

    int _currentSequence = -1;
    std::optional<int> _targetSequence;
};

}  // namespace vialto::admux
