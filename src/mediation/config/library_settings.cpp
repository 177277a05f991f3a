/*
 * Hands out one shared, mutable settings object, built on first use.
 */
#include "mediation/config/library_settings.hpp"

#include "base/immortal.hpp"

namespace vialto::admux {

LibrarySettings& LibrarySettings::Current() {
    static Immortal<LibrarySettings> settings;
    return *settings;
}

}  // namespace vialto::admux
