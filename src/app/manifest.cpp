#include "app/manifest.hpp"

#include "app/shipped_settings.hpp"

namespace vialto::app {

void AfterAssembliesLoaded() {
    RegisterShippedSettings();
}

void BeforeSplashScreen() {}

void BeforeSceneLoad() {}

}  // namespace vialto::app
