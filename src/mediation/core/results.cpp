/*
 * Builds the outcomes of a request group and of a whole load through named factories, where a null
 * error is what marks a success, and a load's outcome wraps a group's and adds the request.
 */
#include "mediation/core/results.hpp"

#include <utility>

#include "mediation/core/mediation_ad.hpp"

namespace vialto::admux {

GroupResult::GroupResult(std::shared_ptr<IMediationAd> ad, AdError error)
    : _ad(std::move(ad)), _error(std::move(error)) {}

GroupResult GroupResult::WithSuccess(std::shared_ptr<IMediationAd> ad) {
    return {std::move(ad), nullptr};
}

GroupResult GroupResult::WithFailed(MediationError error) {
    return {nullptr, MakeError(error)};
}

SessionResult::SessionResult(GroupResult outcome, std::shared_ptr<RequestParameter> reqParam)
    : _outcome(std::move(outcome)), _reqParam(std::move(reqParam)) {}

SessionResult SessionResult::WithSuccess(std::shared_ptr<IMediationAd> ad) {
    // Copied out before `ad` is moved into the group result, which leaves it null. `ad` itself
    // must not be null here.
    std::shared_ptr<RequestParameter> reqParam = ad->ReqParam();
    return {GroupResult::WithSuccess(std::move(ad)), std::move(reqParam)};
}

SessionResult SessionResult::WithFailed(MediationError error, std::shared_ptr<RequestParameter> reqParam) {
    return {GroupResult::WithFailed(error), std::move(reqParam)};
}

}  // namespace vialto::admux
