#pragma once

#include "platform/permissions.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {

/// Starts the native handler of Android 13's runtime permissions. Runs once, before the first scene loads.
class Target33CompatModule {
public:
    void OnInitialized() { platform::Get<platform::IPermissions>().StartCompat(); }
};

}  // namespace vialto::nimbra
