#pragma once

#include <string>

namespace vialto::platform {

/// Hands an address to the browser, the store or the mail composer. Main thread only.
class IAddressOpener {
public:
    virtual ~IAddressOpener() = default;

    /// Returns at once. The other app then comes to the front, so this one is paused, and resumed later.
    virtual void Open(const std::string& address) = 0;
};

}  // namespace vialto::platform
