/*
 * Sets the log cache's switch and size before it starts or stops the capture.
 */
#include "debugconsole/debug_box.hpp"

#include "debugconsole/log_cache.hpp"

namespace vialto::console {

void DebugBox::SetLogCache(bool enable, int maxCacheSize) {
    LogCache::SetEnable(enable);
    LogCache::SetMaxCacheSize(maxCacheSize);
    enable ? LogCache::Start() : LogCache::Stop();
}

}  // namespace vialto::console
