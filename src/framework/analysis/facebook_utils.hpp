#pragma once

#include "base/clock.hpp"
#include "base/subscription.hpp"
#include "base/task.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// Starts the Facebook SDK for everyone who needs it. Main thread only.
class FacebookUtils {
public:
    static FacebookUtils& Instance();

    /// The first call starts the SDK, after the first frame. All get the same task, which keeps the first result.
    Task<InitResult> Initialize();

private:
    Task<> StartSdk();
    void InitCallback();
    /// The SDK's callback can't be relied on, so it is also asked once a second until it is up.
    void CheckFacebookStatusSeconds();

    TaskSource<InitResult> _result;
    bool _started = false;
    Seconds _lastCheckTime{};
    Subscription _poll;
};

}  // namespace vialto::nimbra
