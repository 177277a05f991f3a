#pragma once

#include <string>

#include "framework/runtime/settings.hpp"

namespace vialto::game {

struct SupportSettings final : nimbra::SerializableSettings<SupportSettings> {
    /// Where the player's feedback mail goes.
    std::string Email;
    /// The address of the page on which the player rates the app.
    std::string StorePage;
    /// Whom the settings dialog credits for the sounds, and the address of their page.
    std::string SoundSiteName;
    std::string SoundPage;
};
BOOST_DESCRIBE_STRUCT(SupportSettings, (), (Email, StorePage, SoundSiteName, SoundPage))

}  // namespace vialto::game
