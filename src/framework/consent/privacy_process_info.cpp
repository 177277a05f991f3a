/*
 * Changes the privacy state in memory as checks and answers come in.
 */
#include "framework/consent/privacy_process_info.hpp"

#include <algorithm>

#include "framework/runtime/n.hpp"

namespace vialto::nimbra {

void PrivacyProcessInfo::CheckStart() {
    lastCheckedTimestamp = TimeUtil::TimeMilliseconds();
}

void PrivacyProcessInfo::CheckCompleted(float latestVersion, float settingVersion) {
    // With 3 agreed to, 2 fetched and 1 built in, the agreed version drops to 2, so a later 2.5
    // counts as new.
    proceedPrivacyVersion = std::min(proceedPrivacyVersion, std::max(latestVersion, settingVersion));
    latestPrivacyVersion = latestVersion;
}

void PrivacyProcessInfo::ProceedPrivacy(bool agree, float version) {
    if (agree) proceedPrivacyVersion = version;
    privacyIsAgreed = agree;
}

}  // namespace vialto::nimbra
