/*
 * Maps a load method to an ordered list of generators, and turns the units each one claims into a
 * group. BaseLogic first calls AddAdxClones and then walks the list. The generators are plain
 * pairs of function pointers without state, so methods differ only in which pairs they list and in
 * what order. Each list ends with a generator that takes everything, so no unit is left without a
 * group.
 */
#include "mediation/engine/logics/load_methods.hpp"

#include "mediation/bridge/platform_client.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/engine/groups/cs_v10_request_group.hpp"
#include "mediation/engine/groups/group_core.hpp"
#include "mediation/engine/groups/price_tier_groups.hpp"
#include "mediation/engine/groups/serial_request_group.hpp"
#include "mediation/engine/logics/base_logic.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {
namespace {

using Mediums = std::vector<PlatformMedium>;
using GroupPtr = std::unique_ptr<BaseRequestGroup>;

std::vector<AdParameter> PlatformMediums2AdParameters(const RequestParameter& reqParam, const Mediums& mediums) {
    std::vector<AdParameter> units;
    units.reserve(mediums.size());
    for (const PlatformMedium& medium : mediums) {
        IPlatformClient* client = Mediation::Instance().GetPlatformClient(medium.platform_id);
        // A missing client also rules out the test id, because the next statement would ask that
        // client for it.
        const bool isTest = client && Mediation::Instance().TestMode();
        units.emplace_back(client,
                           isTest ? client->GetTestUnitId(reqParam.adFormat, medium.placement_id) : medium.placement_id,
                           medium);
    }
    return units;
}

template <Platform... Networks>
bool IsOn(const PlatformMedium& medium) {
    return ((medium.platform_id == Networks) || ...);
}

// Belongs at the end of a list, as a generator behind it would find nothing left.
bool IsAny(const PlatformMedium&) {
    return true;
}

template <class Group>
GroupPtr Create(BaseLogic& logic, const Mediums& mediums) {
    return std::make_unique<Group>(logic, PlatformMediums2AdParameters(*logic.ReqParam(), mediums));
}

// Sorted before the group is made, because a waterfall ends with its first ad: the order decides
// which unit gets the first chance.
GroupPtr CreateWaterfall(BaseLogic& logic, const Mediums& mediums) {
    return Create<SerialRequestGroup>(logic, GroupCore::SortByPriority4Serial(mediums));
}

GroupPtr CreateCsLevelGroup(BaseLogic& logic, const Mediums& mediums) {
    const RequestParameter& reqParam = *logic.ReqParam();
    return std::make_unique<CsV10RequestGroup>(
        logic,
        CsConfProvider::GenerateCsConf(reqParam, PlatformMediums2AdParameters(reqParam, mediums), Platform::Admob));
}

constexpr RequestGroupGenerator kSerial{IsAny, CreateWaterfall};
constexpr RequestGroupGenerator kBidders{IsOn<Platform::Facebook>, Create<ParallaxRequestGroup>};
constexpr RequestGroupGenerator kAllParallel{IsAny, Create<ParallaxRequestGroup>};
constexpr RequestGroupGenerator kCsMax{IsOn<Platform::Applovin>, Create<CsMaxRequestGroup>};
constexpr RequestGroupGenerator kCsMaxV5{IsOn<Platform::Applovin>, Create<CsMaxV5RequestGroup>};
constexpr RequestGroupGenerator kCsMaxV7{IsOn<Platform::Applovin>, Create<CsMaxV7RequestGroup>};
constexpr RequestGroupGenerator kCsV10{IsOn<Platform::Admob, Platform::Facebook, Platform::Applovin>,
                                       CreateCsLevelGroup};
// Takes the twins from AddAdxClones and any Adx units configured directly. Methods that don't list
// it leave Adx units to their catch-all group.
constexpr RequestGroupGenerator kCsV10Adx{IsOn<Platform::Adx>, Create<ParallaxRequestGroup>};

}  // namespace

std::vector<RequestGroupGenerator> ProvideRequestGroupGenerators(ConcurrentMode method) {
    switch (method) {
        case ConcurrentMode::CsMax:
            // AppLovin units go to the first group, Facebook units to the second, and the rest,
            // such as AdMob, to the waterfall.
            return {kCsMax, kBidders, kSerial};
        case ConcurrentMode::CsMaxV5:
            return {kCsMaxV5, kBidders, kSerial};
        case ConcurrentMode::CsMaxV7:
            return {kCsMaxV7, kBidders, kSerial};
        case ConcurrentMode::CsV10:
        case ConcurrentMode::CsV11:
            return {kCsV10, kCsV10Adx, kSerial};
        case ConcurrentMode::Parallel:
            return {kAllParallel};
        // Named rather than left to a default label, so a compiler that checks enum switches can
        // point out a method that was forgotten here.
        case ConcurrentMode::BiddingNonBidding:
        case ConcurrentMode::CsMaxV6:
            break;
    }
    return {kBidders, kSerial};
}

// Call it once per request: a second call would find the same AdMob units and add their twins
// again.
void AddAdxClones(RequestParameter& reqParam) {
    if (!Utils2::IsCsV10Plus(reqParam.controller.concurrent) ||
        reqParam.adsGlobalConfig.GetAdxSwitch() != AdxSwitch::ON) {
        return;
    }
    // Grows a copy, since adding to the list under the loop would invalidate its iterators. The
    // twins go to the end: AdMob A, Facebook, AdMob B becomes A, Facebook, B, twin of A, twin of
    // B.
    Mediums mediums = reqParam.controller.ad;
    for (const PlatformMedium& medium : reqParam.controller.ad) {
        if (medium.platform_id == Platform::Admob) mediums.push_back(medium.Clone2Adx());
    }
    reqParam.controller = reqParam.controller.OverrideMediums(std::move(mediums));
}

}  // namespace vialto::admux
