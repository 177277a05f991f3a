#pragma once

#include <string>

namespace vialto::admux {

/// What the library needs to know of the world it is shipped into. Change it before the library's first use.
struct LibrarySettings {
    /// What AdMob is asked for in test mode.
    struct AdmobTestIds {
        std::string androidApp = "sample-app-android";
        std::string iosApp = "sample-app-ios";
        std::string banner = "sample-unit-banner";
        std::string interstitial = "sample-unit-interstitial";
        std::string reward = "sample-unit-reward";
    };

    static LibrarySettings& Current();

    /// Put before the framework's domain, it gives the host of the ad configuration.
    std::string configHostPrefix = "ads.";
    /// An app with this id is always in test mode, and never reads the monitor file.
    std::string testRunnerPackage = "org.vialto.testrunner";
    AdmobTestIds admobTestIds;
};

}  // namespace vialto::admux
