#pragma once

namespace vialto::desktop {

/// From now on SIGINT, SIGTERM and SIGHUP ask for an orderly end, and end standard input so that nobody stays blocked
/// on it. A second SIGINT kills.
void WatchQuitSignals();

bool QuitSignalArrived();

}  // namespace vialto::desktop
