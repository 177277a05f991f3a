#include "desktop/ad_consent/consent_choices.hpp"

#include <cstdint>
#include <string_view>

#include <fmt/format.h>

namespace vialto::desktop {
namespace {

constexpr int kVendorId = 755;

/// Packs fields, most significant bit first, into address-safe base 64.
class BitWriter {
public:
    void Number(int64_t value, int width) { _bits += fmt::format("{:0{}b}", value, width); }
    /// Binary digits, filled up with zeros.
    void Flags(std::string_view digits, int width) { _bits += fmt::format("{:0<{}}", digits, width); }

    void Letters(std::string_view capitals) {
        for (const char letter : capitals) Number(letter - 'A', kBitsPerCharacter);
    }

    std::string Text() const {
        constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        // Whole bytes that are also whole characters, so that any decoder reads it without padding.
        constexpr size_t kBlock = 24;
        const std::string bits = _bits + std::string((kBlock - _bits.size() % kBlock) % kBlock, '0');
        std::string text;
        for (size_t start = 0; start < bits.size(); start += kBitsPerCharacter) {
            text += kAlphabet[std::stoul(bits.substr(start, kBitsPerCharacter), nullptr, 2)];
        }
        return text;
    }

private:
    static constexpr int kBitsPerCharacter = 6;

    std::string _bits;
};

/// A section that lists our one vendor, or nobody.
void WriteVendors(BitWriter& out, bool listed) {
    out.Number(listed ? kVendorId : 0, 16);  // The highest id
    out.Number(listed, 1);                   // A list of ranges, not a bit field
    if (!listed) return;
    out.Number(1, 12);  // Entries
    out.Number(0, 1);   // A single id
    out.Number(kVendorId, 16);
}

}  // namespace

std::string ConsentChoices::PurposeConsents() const {
    const auto digits = [](bool consents, size_t count) { return std::string(count, consents ? '1' : '0'); };
    return digits(storage, 1) + digits(measurement, 1) + digits(personalisation, 4) + digits(measurement, 5);
}

std::string ConsentChoices::ToTcString(WallTime now) const {
    using Deciseconds = std::chrono::duration<int64_t, std::deci>;
    const int64_t today = Deciseconds(std::chrono::floor<std::chrono::days>(now).time_since_epoch()).count();

    BitWriter out;
    out.Number(2, 6);       // Version
    out.Number(today, 36);  // Created
    out.Number(today, 36);  // Last updated
    out.Number(4095, 12);   // The consent platform, by an id that none has
    out.Number(1, 12);      // Its version
    out.Number(1, 6);       // Its screen
    out.Letters("EN");      // Its language
    out.Number(100, 12);    // Vendor list version
    out.Number(4, 6);       // Policy version
    out.Flags("10", 2);     // For this app alone; standard texts
    out.Flags("", 12);      // Special features
    out.Flags(PurposeConsents(), 24);
    out.Flags("", 24);  // Purposes of legitimate interest
    out.Flags("", 1);   // Purpose 1 was disclosed
    out.Letters("AA");  // The publisher's country isn't given
    WriteVendors(out, partners);
    WriteVendors(out, false);  // Vendors of legitimate interest
    out.Number(0, 12);         // Publisher restrictions
    return out.Text();
}

}  // namespace vialto::desktop
