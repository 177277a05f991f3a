#pragma once

#include <memory>

#include "mediation/core/ad_error.hpp"

namespace vialto::admux {

class IMediationAd;
class RequestParameter;

/// How a request group ended: with its best ad, or with an error.
class GroupResult {
public:
    static GroupResult WithSuccess(std::shared_ptr<IMediationAd> ad);
    static GroupResult WithFailed(MediationError error);

    bool Ok() const { return _error == nullptr; }
    /// Null after a failure.
    const std::shared_ptr<IMediationAd>& GetResult() const { return _ad; }
    /// Null after a success.
    const AdError& GetError() const { return _error; }

private:
    GroupResult(std::shared_ptr<IMediationAd> ad, AdError error);

    std::shared_ptr<IMediationAd> _ad;
    AdError _error;
};

/// How a load ended: with the winning ad, or with an error.
class SessionResult {
public:
    static SessionResult WithSuccess(std::shared_ptr<IMediationAd> ad);
    static SessionResult WithFailed(MediationError error, std::shared_ptr<RequestParameter> reqParam);

    bool Success() const { return _outcome.Ok(); }
    /// Null after a failure.
    const std::shared_ptr<IMediationAd>& GetResult() const { return _outcome.GetResult(); }
    /// Null after a success.
    const AdError& GetError() const { return _outcome.GetError(); }
    const std::shared_ptr<RequestParameter>& ReqParam() const { return _reqParam; }

private:
    SessionResult(GroupResult outcome, std::shared_ptr<RequestParameter> reqParam);

    GroupResult _outcome;
    std::shared_ptr<RequestParameter> _reqParam;
};

}  // namespace vialto::admux
