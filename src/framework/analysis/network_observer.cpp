/*
 * Holds one process-wide network description behind a mutex: the constructor seeds it from a
 * reachability query and each later report replaces it, so a reader on any thread gets a whole
 * copy of the latest text.
 */
#include "framework/analysis/network_observer.hpp"

#include <utility>

#include "base/immortal.hpp"
#include "framework/analysis/http_utils.hpp"

namespace vialto::nimbra {

NetworkObserver::NetworkObserver() : _currentNetworkType(HttpUtils::GetNetworkByReachability()) {}

NetworkObserver& NetworkObserver::Default() {
    static Immortal<NetworkObserver> observer;
    return *observer;
}

std::string NetworkObserver::CurrentNetworkType() const {
    const std::scoped_lock lock(_mutex);
    return _currentNetworkType;
}

void NetworkObserver::OnNetworkChanged(std::string networkDescription) {
    const std::scoped_lock lock(_mutex);
    _currentNetworkType = std::move(networkDescription);
}

}  // namespace vialto::nimbra
