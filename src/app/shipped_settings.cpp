#include "app/shipped_settings.hpp"

namespace vialto::app {

void RegisterShippedSettings() {}

}  // namespace vialto::app
