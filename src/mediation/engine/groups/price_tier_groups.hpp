// Groups of AppLovin units that are price tiers, dearest first. The last unit is the default one. A group loads one
// unit and then steps up to the cheapest tier that is priced above the ad in hand.
#pragma once

#include <optional>
#include <vector>

#include "mediation/engine/groups/request_group.hpp"

namespace vialto::admux {

class PriceTierGroup : public BaseRequestGroup {
protected:
    using BaseRequestGroup::BaseRequestGroup;

    size_t DefaultIndex() const { return Requests().size() - 1; }

    /// The nearest unit before `index` whose tier is priced above `ad`.
    std::optional<size_t> FindTierAbove(size_t index, const IMediationAd& ad) const;
};

/// Starts from the default unit and takes at most one step up.
class CsMaxRequestGroup final : public PriceTierGroup {
public:
    CsMaxRequestGroup(BaseLogic& logic, std::vector<AdParameter> requests)
        : PriceTierGroup(logic, std::move(requests)) {}

private:
    Task<GroupResult> StartRequestGroup() override;
};

/// May start from the unit that recently filled best. For rewarded ads it then also steps down, for a second ad.
class BaseCsMaxV5PlusRequestGroup : public PriceTierGroup {
protected:
    BaseCsMaxV5PlusRequestGroup(BaseLogic& logic, std::vector<AdParameter> requests, int maxUpwardTimes)
        : PriceTierGroup(logic, std::move(requests)), _maxUpwardTimes(maxUpwardTimes) {}

    virtual Task<size_t> FindFirstRequestAdParameter() { return FindOptimizedAdParameter(); }
    virtual void OnUpwardSuccess() {}

    /// The unit behind the most valuable of the recent fills, else the default unit.
    Task<size_t> FindOptimizedAdParameter();

private:
    Task<GroupResult> StartRequestGroup() override;

    /// Gives null without asking if the unit was sent before.
    Task<AdPtr> SendRequest(size_t index);
    std::string RequestTypeOf(const AdParameter& unit) const;
    std::optional<size_t> FindUpwardIndex(const IMediationAd& ad) const;
    Task<AdPtr> StartUpwardTask(AdPtr ad);
    Task<AdPtr> StartDownwardTask(AdPtr ad);

    const int _maxUpwardTimes;
    std::vector<size_t> _requestedUnits;
    /// The ads loaded so far that count, and the rewarded ones that the cache already had.
    int _loadedAds = 0;
    int _ignoredLoadedAds = 0;
};

/// At most one step up. It trusts the fill history only once a step up has paid off for its format in this process.
class CsMaxV5RequestGroup final : public BaseCsMaxV5PlusRequestGroup {
public:
    CsMaxV5RequestGroup(BaseLogic& logic, std::vector<AdParameter> requests);

private:
    Task<size_t> FindFirstRequestAdParameter() override;
    void OnUpwardSuccess() override;
};

/// Steps up for as long as that pays off.
class CsMaxV7RequestGroup final : public BaseCsMaxV5PlusRequestGroup {
public:
    CsMaxV7RequestGroup(BaseLogic& logic, std::vector<AdParameter> requests);
};

}  // namespace vialto::admux
