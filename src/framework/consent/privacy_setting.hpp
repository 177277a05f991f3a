#pragma once

#include <string>

#include <boost/describe.hpp>

namespace vialto::nimbra {

/// Whether the policy page is only read, or has buttons to agree and refuse.
BOOST_DEFINE_ENUM_CLASS(PrivacyType, DefaultAgree, AgreeOrRefused)

struct PrivacySetting {
    std::string ToString() const;

    nimbra::PrivacyType PrivacyType = nimbra::PrivacyType::DefaultAgree;
    float PrivacyVersion = 1;  ///< Of the policy that this build was shipped with.
    std::string TermsOfServiceUrl = "https://www.vialto.invalid/terms";
    /// With "-version" appended, it is the page that tells the newest version.
    std::string PrivacyPolicyUrl = "https://www.vialto.invalid/privacy";
};
BOOST_DESCRIBE_STRUCT(PrivacySetting, (), (PrivacyType, PrivacyVersion, TermsOfServiceUrl, PrivacyPolicyUrl))

}  // namespace vialto::nimbra
