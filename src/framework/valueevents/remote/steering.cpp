#include "framework/valueevents/remote/steering.hpp"

#include <stdexcept>

#include "framework/valueevents/required_package.hpp"

namespace vialto::nimbra {

Task<Steering> Steering::WhenReady() {
    IRemoteController& controller = RequiredPackage<IRemoteController>();
    co_await controller.InitTask();
    const Steering steering{controller.GetRegionalTraffic(), controller.GetValuePredict()};
    if (!steering.traffic || !steering.valuePredict) throw std::runtime_error("The remote controller has no services.");
    co_return steering;
}

}  // namespace vialto::nimbra
