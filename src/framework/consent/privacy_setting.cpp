/*
 * Renders the four privacy settings as labelled lines of text, with the enum and the version
 * converted by ToText.
 */
#include "framework/consent/privacy_setting.hpp"

#include <fmt/format.h>

#include "base/format.hpp"

namespace vialto::nimbra {

std::string PrivacySetting::ToString() const {
    return fmt::format("PrivacyType: {}\nPrivacyVersion: {}\n TermsOfServiceUrl: {}\n PrivacyPolicyUrl: {}",
                       ToText(PrivacyType), ToText(PrivacyVersion), TermsOfServiceUrl, PrivacyPolicyUrl);
}

}  // namespace vialto::nimbra
