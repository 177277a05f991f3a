#pragma once

namespace vialto::admux {

struct PrivacyModule {
    /// Whether the player has refused the app's privacy policy; false in an app that asks for none.
    static bool IsPrivacyRefused();
};

}  // namespace vialto::admux
