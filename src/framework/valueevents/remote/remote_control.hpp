// How the server steers the value events. Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// Which kinds of event must not be reported from this device. The answers hold for the whole process.
class IRegionalTraffic {
public:
    virtual ~IRegionalTraffic() = default;
    virtual bool ShouldBlockCoreEvent() const = 0;
    virtual bool ShouldBlockUserValueEvent() const = 0;
    virtual bool ShouldBlockUserValueIaapEvent() const = 0;
    virtual bool ShouldBlockEcpmEvent() const = 0;
};

/// The predicted weights of one rule. Each that is present takes the place of the rule's own.
class IReportConfig {
public:
    virtual ~IReportConfig() = default;
    virtual std::optional<float> ValueRate() const = 0;
    virtual std::optional<float> MultiShotsRate() const = 0;
};

/// Weights by rule key; null for a key without any, and while the prediction is off. Don't keep one across a wait.
class IValuePredict {
public:
    virtual ~IValuePredict() = default;
    virtual const IReportConfig* GetCoreEventConfig(std::string_view eventKey) const = 0;
    virtual const IReportConfig* GetAdValueDelegate(std::string_view eventKey) const = 0;
    virtual const IReportConfig* GetMixValueDelegate(std::string_view eventKey) const = 0;
};

/// Both services are there as soon as the package has been started, and last for the process. The prediction answers
/// once `InitTask` has completed.
class IRemoteController : public virtual IAPI, public virtual IAwaitInit {
public:
    virtual IValuePredict* GetValuePredict() const = 0;
    virtual IRegionalTraffic* GetRegionalTraffic() const = 0;
};

class IRegionalTrafficService : public IRegionalTraffic, public virtual IProviderService {};
class IValuePredictService : public IValuePredict, public virtual IProviderService {};

}  // namespace vialto::nimbra
