#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "base/clock.hpp"

namespace vialto::desktop {

/// What the consent form lets the player decide, and how the IAB's Transparency and Consent Framework writes it down.
struct ConsentChoices {
    static constexpr ConsentChoices All() { return {true, true, true, true}; }

    /// A digit for each of the eleven purposes: "1" where the player consents.
    std::string PurposeConsents() const;
    /// The core segment of a version 2 consent string.
    std::string ToTcString(WallTime now) const;

    bool storage = false;          ///< Purpose 1.
    bool personalisation = false;  ///< Purposes 3 to 6.
    bool measurement = false;      ///< Purposes 2 and 7 to 11.
    bool partners = false;         ///< The one vendor, 755.
};
BOOST_DESCRIBE_STRUCT(ConsentChoices, (), (storage, personalisation, measurement, partners))

}  // namespace vialto::desktop
