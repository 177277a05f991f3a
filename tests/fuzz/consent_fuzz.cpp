// The consent string, which the consent platform keeps in the phone's preferences for any app to change.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "framework/consent/tc_string.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    fuzz::QuietLog();
    constexpr int kHighestVendorId = 0xFFFF;
    try {
        const auto consent = nimbra::TcString::Decode({reinterpret_cast<const char*>(data), size});
        for (int purpose = 1; purpose <= 24; ++purpose) consent.HasPurposeConsent(purpose);
        consent.HasVendorConsent(kHighestVendorId);
    } catch (const std::invalid_argument&) {
    }
    fuzz::ExpectNothingCaught();
    return 0;
}
