// The small tools of the remote controller's services. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.hpp"
#include "base/record.hpp"
#include "framework/remoteconfig/remote_config.hpp"
#include "platform/http.hpp"

namespace vialto::nimbra {

/// The remote configuration, always from Firebase. Each call throws if there is no such package.
class RemoteUtility {
public:
    /// Completes when Firebase has been checked, with whatever outcome.
    static Task<> Initialize();

    static Event<>& ConfigChangedEvent();
    static Task<FetchResult> WaitForCompletion();
    /// Completes with the fetch, or after `timeout`.
    static Task<> WaitForCompletionTimeout(Seconds timeout);
    static ConfigValue GetValue(std::string_view key);

    /// The key's value as a record. Nothing if it is empty or can't be read as one.
    template <class T>
    static std::optional<T> FromJson(std::string_view key) {
        const std::string text = LoggedText(key);
        try {
            return text.empty() ? std::nullopt : FromJsonText<std::optional<T>>(text);
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }

private:
    static std::string LoggedText(std::string_view key);
};

struct CultureInfoUtility {
    // Each takes a number, or text that holds one. Anything else, and what doesn't fit, gives `defaultValue`.
    static float Try2Float(const Json& value, float defaultValue);
    /// Halves go to the even neighbour.
    static int Try2Int(const Json& value, int defaultValue);

    /// The two letters of the device's region, or "unknown".
    static std::string GetCountryCode();
};

/// Times are UTC milliseconds. Days are steps of 24 hours from `beginTimestamp`, counted from 0, and not dates.
struct DateUtility {
    static int GetPredictDay(int64_t beginTimestamp);
    static int64_t GetStartTimestamp(int64_t beginTimestamp, int dayDiff);
    static int64_t GetEndTimestamp(int64_t beginTimestamp, int dayDiff);
};

struct NetworkUtility {
    enum class NetworkFailureType {
        Unknown,
        NoNetwork,
        ConnectionTimeout,
        NameResolutionFailure,
        SSLHandshakeFailure,
        WeakNetwork,
        ProtocolError,
    };

    /// By the transport's error, or by its message where that has no kind.
    static NetworkFailureType AnalyzeNetworkFailure(const platform::HttpResponse& response);
};

}  // namespace vialto::nimbra
