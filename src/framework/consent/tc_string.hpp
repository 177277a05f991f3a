#pragma once

#include <string_view>
#include <vector>

namespace vialto::nimbra {

/// What a player consents to, by a version 2 string of the IAB's Transparency and Consent Framework.
class TcString {
public:
    /// Reads the core segment; the optional ones after it say nothing of consent to vendors and are ignored. Throws
    /// `std::invalid_argument` for a text that is damaged, cut short or of another version.
    static TcString Decode(std::string_view text);

    /// Purposes count from 1.
    bool HasPurposeConsent(int purpose) const;
    bool HasVendorConsent(int vendorId) const;

    /// Both ends belong to it.
    struct IdRange {
        int first = 0;
        int last = 0;
    };

private:
    TcString() = default;

    std::vector<IdRange> _purposes;
    std::vector<IdRange> _vendors;
};

}  // namespace vialto::nimbra
