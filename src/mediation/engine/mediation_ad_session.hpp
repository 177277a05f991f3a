#pragma once

#include <memory>

#include "mediation/engine/logics/base_logic.hpp"

namespace vialto::admux {

/// One ad load: the one shared object that owns the logic, its groups and their requests. It keeps itself alive from
/// `Open` until its result; after that only its ads do, so a listener of a session must not own one of its ads.
class MediationAdSession final : public Mortal, public std::enable_shared_from_this<MediationAdSession> {
public:
    /// Make it with `std::make_shared`.
    explicit MediationAdSession(std::shared_ptr<RequestParameter> reqParam);
    ~MediationAdSession();

    /// How many sessions exist now.
    static int LiveCount();

    /// Both may be called from any thread.
    void Open();
    void Close();

    /// Banners only: every load, also those that one makes by itself after the result.
    Event<const AdPtr&> OnRawSingleLoadedEvent;
    Event<const AdPtr&> OnSingleLoadedEvent;
    /// Exactly once, after the winner has been told that it won.
    Event<const SessionResult&> OnSessionCallback;

private:
    bool IsBanner() const { return _controllerLogic.ReqParam()->adFormat == AdFormat::Banner; }
    void OnResult(const SessionResult& result);

    BaseLogic _controllerLogic;
};

}  // namespace vialto::admux
