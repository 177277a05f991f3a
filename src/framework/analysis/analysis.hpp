#pragma once

#include <memory>

#include "base/event.hpp"
#include "framework/analysis/condition.hpp"
#include "framework/analysis/event_info.hpp"
#include "framework/analysis/statistics_provider.hpp"
#include "framework/analysis/user_profile.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// The one road by which events and user properties leave the app. Sending through it reaches every back-end.
class IAnalysis : public ICondition, public virtual IAwaitInit, public virtual IStatus, public virtual IAPI {
public:
    /// A sender that reaches only the back-ends `filter` accepts, and the built-in log. Without a filter, this one.
    virtual std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) = 0;

    /// Raised for every event of every sender, after the back-ends have been handed it.
    virtual Event<const EventInfo&>& OnSendEvent() = 0;

    /// A copy of the profile, which is loaded by the time the package has started.
    virtual UserProfile GetUserProfile() const = 0;

    virtual IStatisticsProvider& GetStatisticsProvider() = 0;
};

}  // namespace vialto::nimbra
