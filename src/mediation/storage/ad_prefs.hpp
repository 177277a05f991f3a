#pragma once

#include <cstdint>
#include <string>

namespace vialto::admux {

/// Everything that the library remembers between launches, apart from its configuration and its fills.
struct AdPrefs {
    static bool IsFirstOpen();
    static void SetNotFirstOpen();
    /// A `GameTime` stamp, or -1.
    static int64_t GetFirstOpenTime();
    static void SetFirstOpenTime(int64_t time);

    /// Whether the result of a configuration fetch was ever reported.
    static bool AdConfigStatisticalHasSend();
    static void SetAdConfigStatisticalSend();

    /// A number strictly between 0 and 1, drawn once per install, that decides which samples the install is in.
    static float GetSampleThreshold();

    /// The level of a tier set, or -1.
    static int GetCsLevel(const std::string& tierSetKey);
    static void UpdateCsLevel(const std::string& tierSetKey, int level);
    static std::string GetCsPreferFlagWithLevel(const std::string& tierSetKey);
    static void UpdateCsPreferFlagWithLevel(const std::string& tierSetKey, const std::string& value);

    /// The purposes consented to, as the consent SDK stored them.
    static std::string GetTcfPurposeStatus();
    static bool AttStatusReported();
    static void SetAttStatusReported(bool reported);

    static std::string UserPseudoId();
    static void SetUserPseudoId(const std::string& id);

    /// The JSON record of the fullscreen ad that was up when the app went to the background; empty if none was.
    static std::string FullscreenAdKilledInfo();
    static void SetFullscreenAdKilledInfo(const std::string& info);

    /// Outside test mode it is always 0, and can't be set.
    static int GetAdMonitorMode();
    static void SetAdMonitorMode(int mode);
};

}  // namespace vialto::admux
