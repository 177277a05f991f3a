#pragma once

namespace vialto::app {

/// Gives every panel and item its asset address.
void RegisterPrefabs();

}  // namespace vialto::app
