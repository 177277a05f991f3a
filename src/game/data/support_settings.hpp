#pragma once

#include <string>

namespace vialto::game {

/// Where the game sends a player for help, for rating it and for the sounds' credit. The game's own values, not a
/// package's settings. Main thread only.
struct SupportSettings {
    /// Where the player's feedback mail goes.
    std::string Email;
    /// The address of the page on which the player rates the app.
    std::string StorePage;
    /// Whom the settings dialog credits for the sounds, and the address of their page.
    std::string SoundSiteName;
    std::string SoundPage;

    /// The shipped values, made on first use.
    static SupportSettings& Instance();
};

}  // namespace vialto::game
