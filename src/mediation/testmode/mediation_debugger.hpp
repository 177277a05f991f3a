#pragma once

#include <optional>
#include <string>

#include "base/task.hpp"
#include "mediation/testmode/ad_monitor_helper.hpp"

namespace vialto::admux {

struct Response;

/// What a tester can do to the library, through the native side's commands. Main thread only.
struct MediationDebugger {
    /// Holds the fullscreen loads of a placement back. A placement never mentioned is resumed.
    struct PlacementRequestStateControl {
        enum class State { Pause, ResumeOnce, ResumeForever };

        static void ChangeToPauseState(const std::string& placementId);
        static void ChangeToResumeState(const std::string& placementId, bool forever);

        static bool IsPauseState(const std::string& placementId);
        static bool IsResumeState(const std::string& placementId) { return !IsPauseState(placementId); }
        static bool IsResumeOnceState(const std::string& placementId);

        /// The gate that a load passes in test mode. A load that finds its placement paused waits until it is
        /// resumed; "once" then lets that one load through and pauses the placement again.
        static Task<> WaitForTurn(std::string placementId);
    };

    /// Makes the library log as in debug mode.
    static bool ForceShowLog();
    static void SetForceShowLog(bool force);

    static void ChangeAdMonitorMode(AdMonitorMode mode) { AdMonitorHelper::SetAdMonitorMode(mode); }

    /// A JSON report of the library's version, its switches and its default, cached and monitor configurations.
    static std::string ReadMediationConfig();

    /// The monitor file; nothing if it is missing or empty.
    static std::optional<Response> GetPhoneMonitorConfig();
    /// Its text, read in the background; nothing if it is missing.
    static Task<std::optional<std::string>> GetPhoneMonitorConfigAsync();
};

struct DeepLinkProcessor {
    /// Forces the log on if the app was opened by a "debug-bridge" address with log=1.
    static void OnLaunch();
};

}  // namespace vialto::admux
