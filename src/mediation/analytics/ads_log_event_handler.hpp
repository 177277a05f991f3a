#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/mortal.hpp"

namespace vialto::admux {

class BaseRequestGroup;
class IRequest;
class RequestParameter;
class SingleAdLogEventHandler;
struct AdParameter;

/// Follows every request of one fullscreen load, from its start to its ad's click, as "adslog_" events. Its logic
/// owns it, so it lasts as long as any ad of the load.
class AdsLogEventHandler final : public Mortal {
public:
    AdsLogEventHandler();
    ~AdsLogEventHandler();

    /// The id that the events of one unit in one load share.
    static std::string GetRequestId(const RequestParameter& reqParam, const AdParameter& adParam);

    /// Banners aren't followed.
    void NotifyBeforeStartRequestGroup(BaseRequestGroup& group);

private:
    SingleAdLogEventHandler& HandlerOf(const IRequest& request) const { return *_handlers.at(&request); }

    std::map<const IRequest*, std::unique_ptr<SingleAdLogEventHandler>> _handlers;
};

}  // namespace vialto::admux
