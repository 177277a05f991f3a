/*
 * Asks its units one after another until one fills, or until a target sequence makes the rest
 * pointless.
 */
#include "mediation/engine/groups/serial_request_group.hpp"

namespace vialto::admux {

void SerialRequestGroup::CancelWithSequence(int targetSequence) {
    if (targetSequence < 0 || IsCanceled() || IsFinished()) return;
    // The target can only move forward in the order, never back.
    if (_targetSequence && targetSequence >= *_targetSequence) return;
    _targetSequence = targetSequence;
    // A unit before the target may run on; the loop then ends without reaching the target.
    if (_currentSequence >= targetSequence) Stop();
}

Task<GroupResult> SerialRequestGroup::StartRequestGroup() {
    for (const AdParameter& unit : Requests()) {
        ++_currentSequence;
        if (AdPtr ad = co_await Send(ToRequest(unit))) co_return GroupResult::WithSuccess(std::move(ad));
        // With target 2, a failure at sequence 1 ends the group, as 1 + 1 reaches it. A fill is
        // reported before this check.
        if (IsCanceled() || (_targetSequence && _currentSequence + 1 >= *_targetSequence)) {
            co_return GroupResult::WithFailed(MediationError::ByCancelRequested);
        }
    }
    co_return GroupResult::WithFailed(MediationError::ByAllPlatformFailed);
}

}  // namespace vialto::admux
