#pragma once

#include <string>

#include <boost/describe/enum.hpp>

namespace vialto::platform {

/// Whether the player has to be asked before ads are requested, and has been. Events report the number.
BOOST_DEFINE_ENUM_CLASS(ConsentStatus, Unknown, NotRequired, Required, Obtained)

/// Why the consent SDK could not update its information or show a form.
struct FormError {
    int errorCode = 0;
    std::string message;
};

}  // namespace vialto::platform
