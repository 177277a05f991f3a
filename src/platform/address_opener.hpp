#pragma once

#include <functional>
#include <string>

namespace vialto::platform {

/// Hands an address to the browser, the store or the mail composer. Main thread only.
class IAddressOpener {
public:
    virtual ~IAddressOpener() = default;

    /// Returns at once. The other app then comes to the front, so this one is paused, and resumed later. When no app
    /// can open the address, `noApp` runs on the main thread instead, never inside the call.
    virtual void Open(const std::string& address, std::function<void()> noApp) = 0;
};

}  // namespace vialto::platform
