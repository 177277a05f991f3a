/*
 * Builds the contact and credit values from one domain constant on the first call and returns the
 * same object to every caller, so a changed field is seen by all.
 */
#include "game/data/support_settings.hpp"

#include "base/immortal.hpp"
#include "platform/http.hpp"

namespace vialto::game {

SupportSettings& SupportSettings::Instance() {
    static const Immortal<SupportSettings> settings(SupportSettings{
        .Email = std::string("support@") + platform::kPlaceholderDomain,
        .StorePage = std::string("https://store.") + platform::kPlaceholderDomain + "/apps/vialto",
        .SoundSiteName = "Vialto",
        .SoundPage = std::string("https://") + platform::kPlaceholderDomain + "/sounds",
    });
    return *settings;
}

}  // namespace vialto::game
