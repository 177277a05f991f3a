/*
 * Journals a custom key before it may throw, so a refused key is in the journal as well.
 */
#include "desktop/crashlytics/desktop_crashlytics.hpp"

#include <stdexcept>

namespace vialto::desktop {

void DesktopCrashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    Record("custom_key", {{"name", key}, {"value", value}});
    if (Fails("custom_key")) throw std::runtime_error("The crash reporter refused the key " + key + '.');
}

}  // namespace vialto::desktop
