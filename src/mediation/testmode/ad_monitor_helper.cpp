/*
 * Keeps the monitor mode in memory, loaded from `AdPrefs` at first use, and answers whether it is
 * in force, which also takes test mode.
 */
#include "mediation/testmode/ad_monitor_helper.hpp"

#include <utility>

#include "mediation/core/mediation.hpp"
#include "mediation/storage/ad_prefs.hpp"

namespace vialto::admux {
namespace {

AdMonitorMode& TheMode() {
    // Read once. A first use outside test mode caches 0, which is `None`, even if another mode is
    // stored.
    static auto mode = static_cast<AdMonitorMode>(AdPrefs::GetAdMonitorMode());
    return mode;
}

bool IsInForce(AdMonitorMode mode) {
    return Mediation::Instance().TestMode() && TheMode() == mode;
}

}  // namespace

AdMonitorMode AdMonitorHelper::GetAdMonitorMode() {
    return TheMode();
}

void AdMonitorHelper::SetAdMonitorMode(AdMonitorMode mode) {
    // Memory changes first, and the store is written only when the mode differs. Outside test mode
    // `AdPrefs` ignores the write, so the change lasts for this run only.
    if (std::exchange(TheMode(), mode) != mode) AdPrefs::SetAdMonitorMode(static_cast<int>(mode));
}

bool AdMonitorHelper::IsMonitorAdOn() {
    return IsInForce(AdMonitorMode::TemplateAd) || IsInForce(AdMonitorMode::NormalAd);
}

bool AdMonitorHelper::UseTemplateAd() {
    return IsInForce(AdMonitorMode::TemplateAd);
}

}  // namespace vialto::admux
