#include "framework/valueevents/remote/remote_controller.hpp"

#include "framework/valueevents/remote/regional_traffic_service.hpp"
#include "framework/valueevents/remote/remote_utility.hpp"
#include "framework/valueevents/remote/value_predict_service.hpp"

namespace vialto::nimbra {

std::vector<IProviderService*> RemoteController::ProviderService() {
    // A start that follows a failed one keeps the services, which others may hold by then.
    if (!_regionalTraffic) _regionalTraffic = std::make_unique<RegionalTrafficService>(*this);
    if (!_valuePredict) _valuePredict = std::make_unique<ValuePredictService>(*this);
    return {_regionalTraffic.get(), _valuePredict.get()};
}

Task<> RemoteController::OnInitialize() {
    return RemoteUtility::Initialize();
}

}  // namespace vialto::nimbra
