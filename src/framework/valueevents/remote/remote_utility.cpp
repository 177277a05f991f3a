/*
 * Gathers stateless helpers for remote values, loosely typed numbers, day arithmetic and network
 * errors. The RemoteUtility calls resolve the package anew through Client, and both the wait and
 * the read name the same source, so a value read after the wait belongs to the fetch that was
 * awaited. The number helpers answer bad input with the caller's default, and the error helper
 * answers what it can't place with Unknown.
 */
#include "framework/valueevents/remote/remote_utility.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/task_tools.hpp"
#include "base/text.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "framework/runtime/n.hpp"
#include "framework/valueevents/required_package.hpp"
#include "framework/valueevents/value_event_settings.hpp"
#include "platform/locale.hpp"

namespace vialto::nimbra {
namespace {

using Failure = NetworkUtility::NetworkFailureType;

constexpr int64_t kDay = std::chrono::milliseconds(24h).count();

IRemoteConfig& Client() {
    return RequiredPackage<IRemoteConfig>();
}

template <class T>
T Narrowed(std::optional<double> number, T defaultValue) {
    // The range is tested before the cast, as casting a double that doesn't fit an int is
    // undefined. NaN fails both comparisons and so gives the default. lowest() is needed because
    // min() of a float is its smallest positive value.
    const bool fits = number && *number >= std::numeric_limits<T>::lowest() && *number <= std::numeric_limits<T>::max();
    return fits ? static_cast<T>(*number) : defaultValue;
}

Failure AnalyzeMessage(std::string_view message) {
    // Tested first, so a message that names both an unreachable network and SSL counts as
    // NoNetwork.
    if (Contains(message, "Network is unreachable") || Contains(message, "No connection could be made")) {
        return Failure::NoNetwork;
    }
    return Contains(message, "SSL") || Contains(message, "TLS") ? Failure::SSLHandshakeFailure : Failure::Unknown;
}

}  // namespace

Task<> RemoteUtility::Initialize() {
    Client();  // Resolving it starts it.
    co_await FirebaseUtil::Instance().Initialize();
}

Event<>& RemoteUtility::ConfigChangedEvent() {
    return Client().ConfigChangedEvent();
}

Task<FetchResult> RemoteUtility::WaitForCompletion() {
    return Client().GetFetchResultAsync(RemoteSource::Firebase);
}

Task<> RemoteUtility::WaitForCompletionTimeout(Seconds timeout) {
    // This task carries no result, so a caller can't tell a finished fetch from a timeout.
    co_await CompletesWithin(WaitForCompletion(), timeout);
}

ConfigValue RemoteUtility::GetValue(std::string_view key) {
    return Client().GetValue(key, RemoteSource::Firebase);
}

std::string RemoteUtility::LoggedText(std::string_view key) {
    std::string text = GetValue(key).StringValue();
    RemoteControllerLogger::Instance().Info(fmt::format("[{}] = [{}]", key, text));
    return text;
}

float CultureInfoUtility::Try2Float(const Json& value, float defaultValue) {
    if (value.is_string()) return Narrowed(ParseDouble(value.get<std::string>()), defaultValue);
    return value.is_number() ? Narrowed(value.get<double>(), defaultValue) : defaultValue;
}

int CultureInfoUtility::Try2Int(const Json& value, int defaultValue) {
    if (value.is_string()) return ParseInt(value.get<std::string>()).value_or(defaultValue);
    // Rounded before the range test, so 2147483647.4 still fits. 2.5 gives 2 and 3.5 gives 4,
    // while text goes to ParseInt above without this rounding.
    return value.is_number() ? Narrowed(std::nearbyint(value.get<double>()), defaultValue) : defaultValue;
}

std::string CultureInfoUtility::GetCountryCode() {
    const std::string region = platform::Locale::OfDevice().region;
    // Only the length is tested: an empty region or a three-digit area code such as 419 gives
    // "unknown".
    return region.size() == 2 ? region : "unknown";
}

int DateUtility::GetPredictDay(int64_t beginTimestamp) {
    // The division cuts towards zero: 23 hours after the start is day 0 and 25 hours is day 1, but
    // one hour before the start is day 0 as well.
    return static_cast<int>((TimeUtil::TimeMilliseconds() - beginTimestamp) / kDay);
}

int64_t DateUtility::GetStartTimestamp(int64_t beginTimestamp, int dayDiff) {
    // kDay has 64 bits, and so has the product; in 32 bits it would overflow from day 25 on.
    return beginTimestamp + dayDiff * kDay;
}

int64_t DateUtility::GetEndTimestamp(int64_t beginTimestamp, int dayDiff) {
    // A day ends where the next begins, so the end of day 0 equals the start of day 1.
    return GetStartTimestamp(beginTimestamp, dayDiff) + kDay;
}

Failure NetworkUtility::AnalyzeNetworkFailure(const platform::HttpResponse& response) {
    using platform::HttpError;
    switch (response.error) {
        case HttpError::NameResolution:
            return Failure::NameResolutionFailure;
        case HttpError::Connect:
            return Failure::NoNetwork;
        case HttpError::Timeout:
            return Failure::ConnectionTimeout;
        case HttpError::Send:
        case HttpError::Receive:
        case HttpError::ConnectionClosed:
            return Failure::WeakNetwork;
        case HttpError::SecureChannel:
            return Failure::SSLHandshakeFailure;
        case HttpError::Protocol:
            return Failure::ProtocolError;
        case HttpError::Other:
            return AnalyzeMessage(response.errorText);
        default:
            return Failure::Unknown;
    }
}

}  // namespace vialto::nimbra
