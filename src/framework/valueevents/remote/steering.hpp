#pragma once

#include "base/task.hpp"
#include "framework/valueevents/remote/remote_control.hpp"

namespace vialto::nimbra {

/// The remote controller's two services, as the packages that they steer hold them.
struct Steering {
    /// Waits for the controller's start to end, however it does. Fails only if it has no services.
    static Task<Steering> WhenReady();

    const IRegionalTraffic* traffic = nullptr;
    const IValuePredict* valuePredict = nullptr;
};

}  // namespace vialto::nimbra
