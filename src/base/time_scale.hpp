#pragma once

namespace vialto {

/// How fast game time runs against real time from the next frame on: 1 at first, 0 to stop it. Main thread only.
void SetTimeScale(double scale);

}  // namespace vialto
