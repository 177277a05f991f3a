#pragma once

#include <cstdint>

#include <boost/describe.hpp>

namespace vialto::nimbra {

/// The stored privacy state. The field names are its keys; whoever changes it saves.
struct PrivacyProcessInfo {
    void CheckStart();
    /// Never leaves the agreed version above the current one.
    void CheckCompleted(float latestVersion, float settingVersion);
    /// A refusal keeps the version that was last agreed to.
    void ProceedPrivacy(bool agree, float version);

    float proceedPrivacyVersion = 0;        ///< The version last agreed to; 0 if none.
    float latestPrivacyVersion = 0;         ///< From the version page; 0 until a check has succeeded.
    bool privacyIsAgreed = false;           ///< False exactly when the player has refused.
    std::int64_t lastCheckedTimestamp = 0;  ///< When the last check began, in UTC milliseconds.
};
BOOST_DESCRIBE_STRUCT(PrivacyProcessInfo, (),
                      (proceedPrivacyVersion, latestPrivacyVersion, privacyIsAgreed, lastCheckedTimestamp))

}  // namespace vialto::nimbra
