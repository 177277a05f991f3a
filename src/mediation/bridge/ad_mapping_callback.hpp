#pragma once

#include "mediation/bridge/ad_client.hpp"
#include "platform/ad_plugin.hpp"

namespace vialto::admux {

/// Turns the plug-in's callbacks into calls on an ad client, or swallows them if there is none.
class AdMappingCallback {
public:
    explicit AdMappingCallback(IBridgedAdClient* target);

    AdFormat Format() const { return _adFormat; }
    bool IsSingleAdClient() const { return _isSingleAdClient; }

    void Forward(const platform::AdCallback& callback) const;

private:
    IAdMappingCallback* _target;
    AdFormat _adFormat;
    bool _isSingleAdClient;
};

}  // namespace vialto::admux
