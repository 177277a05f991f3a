#pragma once

namespace vialto::app {

/// Registers the settings that this release ships with. Its hosts lie under `platform::kPlaceholderDomain`.
void RegisterShippedSettings();

}  // namespace vialto::app
