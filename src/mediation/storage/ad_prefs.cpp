/*
 * Gives each remembered value a typed getter and setter over a key-value store, with a default
 * that stands for "never stored". Nearly all of them go through `PrefsManager`; the ad monitor
 * mode uses `DevicePrefs` and is tied to test mode. The sample threshold is the one value made
 * here: it is drawn at random when none is stored, then kept. Nothing else is cached, so the other
 * getters read the store at each call.
 */
#include "mediation/storage/ad_prefs.hpp"

#include <fmt/format.h>

#include <cmath>

#include "base/format.hpp"
#include "base/random.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/storage/prefs.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

// These names are the stored keys. Renaming one makes existing installs lose the value and fall
// back to the default.
constexpr char kFirstOpen[] = "first_open";
constexpr char kFirstOpenTime[] = "first_open_time";
constexpr char kAdConfig[] = "ad_config";
constexpr char kUserPseudoId[] = "lib_kx_user_pseudo_id";
constexpr char kSampleThreshold[] = "lib_kx_sample_threshold";
constexpr char kAttStatusReported[] = "lib_kx_att_status_reported";
constexpr char kFullscreenAdKilledInfo[] = "lib_kx_fullscreen_ad_killed_info";
// A prefix: the tier set's key is appended, so a set "x" has its level under "cs_level_x" and its
// flag under "prefer_flag_x".
constexpr char kCsLevel[] = "cs_level_";
constexpr char kCsPreferFlag[] = "prefer_flag_";
// The IAB's consent framework fixes this name, so it has to stay exactly as it is. It is only read
// here.
constexpr char kTcfPurposeConsents[] = "IABTCF_PurposeConsents";
constexpr char kDebuggerAdMonitor[] = "lib_m_debugger_ad_monitor";

float LoadOrDrawSampleThreshold() {
    // 0 can stand for "none drawn" because a drawn threshold is always above 0.
    float threshold = PrefsManager().GetFloat(kSampleThreshold, 0);
    // A stored number that is none (NaN) would pass no rate at all: it counts as none drawn yet.
    if (threshold != 0 && !std::isnan(threshold)) return threshold;
    // The reset matters for NaN, which fails both comparisons below and would skip the loop. The
    // upper test is needed even for a source that stays below 1, since the cast to float rounds
    // 0.99999999 up to 1.
    threshold = 0;
    while (threshold <= 0 || threshold >= 1) threshold = static_cast<float>(Random::Value());
    // Stored before it is returned, so that the next launch finds the same number and the install
    // stays in the same samples.
    PrefsManager().SetFloat(kSampleThreshold, threshold);
    return threshold;
}

}  // namespace

bool AdPrefs::IsFirstOpen() {
    // A missing key counts as the first open, so this stays true until `SetNotFirstOpen` is
    // called.
    return PrefsManager().GetBool(kFirstOpen, true);
}

void AdPrefs::SetNotFirstOpen() {
    PrefsManager().SetBool(kFirstOpen, false);
}

int64_t AdPrefs::GetFirstOpenTime() {
    return PrefsManager().GetLong(kFirstOpenTime, -1);
}

void AdPrefs::SetFirstOpenTime(int64_t time) {
    PrefsManager().SetLong(kFirstOpenTime, time);
}

bool AdPrefs::AdConfigStatisticalHasSend() {
    return PrefsManager().GetBool(kAdConfig, false);
}

void AdPrefs::SetAdConfigStatisticalSend() {
    PrefsManager().SetBool(kAdConfig, true);
}

float AdPrefs::GetSampleThreshold() {
    // Loaded or drawn at the first call and then fixed for the run; a later change to the stored
    // value shows only after a restart.
    static const float threshold = LoadOrDrawSampleThreshold();
    L::D(fmt::format("AdPrefs -> {}: {}", kSampleThreshold, ToText(threshold)));
    return threshold;
}

int AdPrefs::GetCsLevel(const std::string& tierSetKey) {
    return PrefsManager().GetInt(kCsLevel + tierSetKey, -1);
}

void AdPrefs::UpdateCsLevel(const std::string& tierSetKey, int level) {
    PrefsManager().SetInt(kCsLevel + tierSetKey, level);
}

std::string AdPrefs::GetCsPreferFlagWithLevel(const std::string& tierSetKey) {
    return PrefsManager().GetString(kCsPreferFlag + tierSetKey, "");
}

void AdPrefs::UpdateCsPreferFlagWithLevel(const std::string& tierSetKey, const std::string& value) {
    PrefsManager().SetString(kCsPreferFlag + tierSetKey, value);
}

std::string AdPrefs::GetTcfPurposeStatus() {
    return PrefsManager().GetString(kTcfPurposeConsents, "");
}

bool AdPrefs::AttStatusReported() {
    return PrefsManager().GetBool(kAttStatusReported, false);
}

void AdPrefs::SetAttStatusReported(bool reported) {
    PrefsManager().SetBool(kAttStatusReported, reported);
}

std::string AdPrefs::UserPseudoId() {
    return PrefsManager().GetString(kUserPseudoId, "");
}

void AdPrefs::SetUserPseudoId(const std::string& id) {
    PrefsManager().SetString(kUserPseudoId, id);
}

std::string AdPrefs::FullscreenAdKilledInfo() {
    return PrefsManager().GetString(kFullscreenAdKilledInfo, "");
}

void AdPrefs::SetFullscreenAdKilledInfo(const std::string& info) {
    PrefsManager().SetString(kFullscreenAdKilledInfo, info);
}

int AdPrefs::GetAdMonitorMode() {
    // The getter and the setter must use the same store, here `DevicePrefs`. Leaving test mode
    // doesn't erase the stored mode, it only hides it behind 0.
    return Mediation::Instance().TestMode() ? DevicePrefs().GetInt(kDebuggerAdMonitor, 0) : 0;
}

void AdPrefs::SetAdMonitorMode(int mode) {
    if (Mediation::Instance().TestMode()) DevicePrefs().SetInt(kDebuggerAdMonitor, mode);
}

}  // namespace vialto::admux
