#pragma once

#include <mutex>
#include <string>

namespace vialto::nimbra {

/// The latest description of the network: the phone's reachability until its monitor reports. From any thread.
class NetworkObserver {
public:
    NetworkObserver();

    static NetworkObserver& Default();

    std::string CurrentNetworkType() const;
    void OnNetworkChanged(std::string networkDescription);

private:
    mutable std::mutex _mutex;
    std::string _currentNetworkType;
};

}  // namespace vialto::nimbra
