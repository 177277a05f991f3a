#pragma once

#include <boost/describe/enum.hpp>

namespace vialto::admux {

/// With the monitor on, the tester's monitor file replaces the ad configuration. `TemplateAd` also replaces the
/// networks' ads by simulated ones.
BOOST_DEFINE_ENUM_CLASS(AdMonitorMode, None, TemplateAd, NormalAd)

/// The monitor's switch. It has no effect outside test mode.
struct AdMonitorHelper {
    static AdMonitorMode GetAdMonitorMode();
    /// In test mode it survives a restart.
    static void SetAdMonitorMode(AdMonitorMode mode);

    static bool IsMonitorAdOn();
    static bool UseTemplateAd();
};

}  // namespace vialto::admux
