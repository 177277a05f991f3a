#pragma once

#include <string>
#include <string_view>

#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

class IAdErrorClient;
class RequestParameter;
struct AdParameter;
struct AdValue;
struct TriggerData;

/// The library's one logger. It writes nothing unless `ShowLog`.
class L {
public:
    /// In debug mode, or once a tester has forced the log on.
    static bool ShowLog();

    static void D(std::string_view message);
    static void I(std::string_view message);
    static void W(std::string_view message);
    static void E(std::string_view message);

    /// One line for a step in the life of an ad. Without a positive `value` it shows the unit's eCPM.
    static void Do(std::string_view action, std::string_view behavior, const RequestParameter* reqParam,
                   const AdParameter* adParam = nullptr, double value = 0, const AdValue* adValue = nullptr,
                   const IAdErrorClient* errorClient = nullptr);
};

/// The debug lines of single features.
class FunctionLogUtil {
public:
    static void LogMaxCs(std::string_view tag, std::string_view message) { Write("MaxCs", tag, message); }
    static void LogMaxDynamicInfo(std::string_view tag, std::string_view message) { Write("MaxDynamic", tag, message); }
    static void LogAdNotifier(std::string_view tag, std::string_view message) { Write("AdNotifier", tag, message); }
    static void LogFbWinRateOptimization(std::string_view tag, std::string_view message) {
        Write("FBWinRateOpt", tag, message);
    }
    static void LogDebugger(std::string_view tag, std::string_view message) { Write("M-Debugger", tag, message); }
    static void LogLoader(std::string_view tag, std::string_view message) { Write("AdLoader", tag, message); }
    static void LogMediationDebugger(std::string_view tag, std::string_view message) {
        Write("MediationDebugger", tag, message);
    }

    static void LogCsMaxV5Plus(std::string_view message);
    /// `group` only tells the groups of concurrent loads apart.
    static void LogCsMaxV5Plus(const void* group, const RequestParameter& reqParam, std::string_view message);
    static void LogCsV10(const RequestParameter& reqParam, Platform csPlatform, std::string_view tag,
                         std::string_view message);

    // These two need debug mode: forcing the log on isn't enough.
    static void LogTriggerCallback(const TriggerData& triggerData, bool success, const IAdErrorClient* errorClient);
    static void LogTriggerCallbackFromFocus(AdFormat adFormat, std::string_view scene);

private:
    static void Write(std::string_view feature, std::string_view tag, std::string_view message);
};

}  // namespace vialto::admux
