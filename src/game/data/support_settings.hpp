#pragma once

#include <string>

#include "framework/runtime/settings.hpp"

namespace vialto::game {

struct SupportSettings final : nimbra::SerializableSettings<SupportSettings> {
    /// Where the player's feedback mail goes.
    std::string Email;
};
BOOST_DESCRIBE_STRUCT(SupportSettings, (), (Email))

}  // namespace vialto::game
