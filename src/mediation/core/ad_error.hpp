#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <boost/describe/enum.hpp>

// Loads and shows never throw to their callers: a failure is one of these values.

namespace vialto::admux {

/// The library's own error codes. An error made from one carries its name as the message.
enum class MediationError {
    NotInitMediation = 10000,
    NoMatchedController = 20000,
    ByAllPlatformFailed = 30000,
    ByStopLoadInvalidated = 30001,
    ByEmptyGroup = 30002,
    ByEmptyAdConfig = 30003,
    ByNoCacheWhenTrigger = 30004,
    ByCancelRequested = 40000,
    ByTimeout = 40001,
    ByPlatformLoadFailed = 40002,
    ByCancelWithUser = 40003,
    MayBeTriggeredFromBackground = 40004,
    BySdkNotInitializedBecauseOfUmp = 40005,
    BySdkNotInitializeComplete = 40006,
    DelayOrMissingCloseCallback = 50000,
};
BOOST_DESCRIBE_ENUM(MediationError, NotInitMediation, NoMatchedController, ByAllPlatformFailed, ByStopLoadInvalidated,
                    ByEmptyGroup, ByEmptyAdConfig, ByNoCacheWhenTrigger, ByCancelRequested, ByTimeout,
                    ByPlatformLoadFailed, ByCancelWithUser, MayBeTriggeredFromBackground,
                    BySdkNotInitializedBecauseOfUmp, BySdkNotInitializeComplete, DelayOrMissingCloseCallback)

/// The code of every error of ours that is no `MediationError`.
inline constexpr int kOtherErrorCode = -1;

class IAdErrorClient {
public:
    virtual ~IAdErrorClient() = default;

    virtual int GetCode() const = 0;
    virtual const std::string& GetMessage() const = 0;
    virtual std::string ToString() const = 0;
};

/// How errors are passed around. Null is no error.
using AdError = std::shared_ptr<const IAdErrorClient>;

/// An error as a bridge reports it: the plug-in's JSON, or a simulated ad's ready value.
using ErrorPayload = std::variant<std::string, AdError>;

class SimpleErrorClient : public IAdErrorClient {
public:
    explicit SimpleErrorClient(MediationError code);
    SimpleErrorClient(int code, std::string message);

    static AdError DestroyedErrorClient();
    static AdError AdClientCreateFailureErrorClient();

    int GetCode() const override { return _errorCode; }
    const std::string& GetMessage() const override { return _errorMsg; }
    std::string ToString() const override;

private:
    int _errorCode;
    std::string _errorMsg;
};

/// Marks a rewarded ad that was shown and ended without the reward.
class ShowNotRewardedErrorClient final : public SimpleErrorClient {
public:
    using SimpleErrorClient::SimpleErrorClient;
};

/// An error of an ad network.
class AdErrorClient final : public IAdErrorClient {
public:
    /// Throws `JsonError` if the payload is neither an error nor the JSON of one.
    explicit AdErrorClient(const ErrorPayload& source);

    int GetCode() const override { return _code; }
    const std::string& GetMessage() const override { return _message; }
    std::string ToString() const override;

    /// The error of the network behind a mediating one.
    std::optional<int> GetMediatedNetworkCode() const;
    const std::string& GetMediatedNetworkMessage() const { return _mediatedNetworkMessage; }
    /// The waterfall's latency report, if the plug-in sampled this load.
    const std::optional<std::string>& GetLoadLatency() const { return _loadLatency; }

private:
    void Read(std::string_view json);

    int _code = 0;
    std::string _message;
    std::string _mediatedNetworkCode;
    std::string _mediatedNetworkMessage;
    std::optional<std::string> _loadLatency;
};

/// A new `SimpleErrorClient`.
AdError MakeError(MediationError code);
AdError MakeError(int code, std::string message);

}  // namespace vialto::admux
