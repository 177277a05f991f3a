#pragma once

#include <string>

#include "framework/runtime/settings.hpp"

namespace vialto::game {

struct SupportSettings final : nimbra::SerializableSettings<SupportSettings> {
    /// Where the player's feedback mail goes.
    std::string Email;
    /// The address of the page on which the player rates the app.
    std::string StorePage;
};
BOOST_DESCRIBE_STRUCT(SupportSettings, (), (Email, StorePage))

}  // namespace vialto::game
