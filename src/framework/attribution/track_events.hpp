#pragma once

#include <string>

namespace vialto::nimbra {

/// Something that a player did.
struct EventToken {
    std::string ToString() const;

    /// What Adjust knows the event by.
    std::string Token;
    std::string EventName;
};

/// Something that a player did, and what it is worth.
struct RevenueEvent {
    std::string ToString() const;

    std::string EventName;
    std::string EventToken;
    double Value = 0;
    std::string Currency;
};

}  // namespace vialto::nimbra
