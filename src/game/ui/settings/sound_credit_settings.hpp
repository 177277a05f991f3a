#pragma once

#include <string>

#include "framework/runtime/settings.hpp"

namespace vialto::game {

/// Whom the settings dialog credits for the sounds.
struct SoundCreditSettings final : nimbra::SerializableSettings<SoundCreditSettings> {
    std::string SiteName;
    std::string PageAddress;
};
BOOST_DESCRIBE_STRUCT(SoundCreditSettings, (), (SiteName, PageAddress))

}  // namespace vialto::game
