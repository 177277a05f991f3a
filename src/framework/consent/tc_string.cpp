#include "framework/consent/tc_string.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vialto::nimbra {
namespace {

using Ids = std::vector<TcString::IdRange>;

constexpr int kVersion = 2;

// The widths of fields, in bits.
constexpr int kVersionBits = 6;
/// Two dates, the consent platform with its version, screen and language, the versions of the vendor list and the
/// policy, two flags and the special features.
constexpr int kPreambleBits = 36 + 36 + 12 + 12 + 6 + 12 + 12 + 6 + 1 + 1 + 12;
constexpr int kPurposeBits = 24;
/// The purposes of legitimate interest, the treatment of purpose 1 and the publisher's country.
constexpr int kAfterPurposesBits = kPurposeBits + 1 + 12;
constexpr int kVendorIdBits = 16;
constexpr int kCountBits = 12;
/// A publisher's restriction starts with its purpose and its kind.
constexpr int kRestrictionHeadBits = 6 + 2;

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::invalid_argument("The consent string " + reason + '.');
}

/// Unpacks fields, most significant bit first, from address-safe base 64.
class BitReader {
public:
    explicit BitReader(std::string_view text) : _text(text.substr(0, text.find_last_not_of('=') + 1)) {
        if (_text.find_first_not_of(kAlphabet) != std::string_view::npos) Refuse("is not base 64");
    }

    void Skip(size_t width) {
        _position += width;
        if (_position > _text.size() * kBitsPerCharacter) Refuse("ends too early");
    }

    bool Flag() {
        const size_t bit = _position;
        Skip(1);
        const size_t digit = kAlphabet.find(_text[bit / kBitsPerCharacter]);
        return ((digit >> (kBitsPerCharacter - 1 - bit % kBitsPerCharacter)) & 1U) != 0;
    }

    int Number(int width) {
        int value = 0;
        for (int bit = 0; bit < width; ++bit) value = value * 2 + (Flag() ? 1 : 0);
        return value;
    }

private:
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    static constexpr size_t kBitsPerCharacter = 6;

    std::string_view _text;
    size_t _position = 0;
};

Ids ReadBitField(BitReader& in, int highestId) {
    Ids ids;
    for (int id = 1; id <= highestId; ++id) {
        if (in.Flag()) ids.push_back({id, id});
    }
    return ids;
}

Ids ReadRanges(BitReader& in) {
    Ids ids;
    for (int left = in.Number(kCountBits); left > 0; --left) {
        const bool isRange = in.Flag();
        const int first = in.Number(kVendorIdBits);
        const int last = isRange ? in.Number(kVendorIdBits) : first;
        if (last < first) Refuse("has a range that runs backwards");
        ids.push_back({first, last});
    }
    return ids;
}

Ids ReadVendors(BitReader& in) {
    const int highestId = in.Number(kVendorIdBits);
    if (!in.Flag()) return ReadBitField(in, highestId);

    Ids ids = ReadRanges(in);
    if (std::ranges::any_of(ids, [&](const auto& range) { return range.last > highestId; })) {
        Refuse("lists a vendor beyond its highest");
    }
    return ids;
}

/// Nothing here needs them, but consent isn't taken from a string whose end is damaged.
void SkipInterestsAndRestrictions(BitReader& in) {
    ReadVendors(in);
    for (int left = in.Number(kCountBits); left > 0; --left) {
        in.Skip(kRestrictionHeadBits);
        ReadRanges(in);
    }
}

bool Contains(const Ids& ids, int id) {
    return std::ranges::any_of(ids, [id](const auto& range) { return range.first <= id && id <= range.last; });
}

}  // namespace

TcString TcString::Decode(std::string_view text) {
    BitReader in(text.substr(0, text.find('.')));
    if (const int version = in.Number(kVersionBits); version != kVersion) {
        Refuse("is of version " + std::to_string(version));
    }

    TcString result;
    in.Skip(kPreambleBits);
    result._purposes = ReadBitField(in, kPurposeBits);
    in.Skip(kAfterPurposesBits);
    result._vendors = ReadVendors(in);
    SkipInterestsAndRestrictions(in);
    return result;
}

bool TcString::HasPurposeConsent(int purpose) const {
    return Contains(_purposes, purpose);
}

bool TcString::HasVendorConsent(int vendorId) const {
    return Contains(_vendors, vendorId);
}

}  // namespace vialto::nimbra
