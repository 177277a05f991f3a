#pragma once

#include <memory>

#include "mediation/engine/requests/request.hpp"

namespace vialto::admux {

class CancelToken;

struct RequestTransformer {
    /// The request that suits the group's format and the unit's network. All three arguments must outlive it.
    static std::unique_ptr<IRequest> ToRequest(BaseRequestGroup& group, const AdParameter& adParam, CancelToken& token);
};

}  // namespace vialto::admux
