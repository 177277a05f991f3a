/*
 * Turns the fills and failures of one load's CS tiers into a change of the remembered level.
 * Create picks the rule by how the units were chosen, and Notify feeds it outcomes until it gives
 * its one decision. TryChangeCsLevel then holds that against the stored outcome of an earlier
 * load, which must agree before the level moves.
 */
#include "mediation/engine/groups/cs_level_update_core.hpp"

#include <array>
#include <set>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "mediation/storage/ad_prefs.hpp"

namespace vialto::admux {
namespace {

/// For a load that asked the level's own tiers: the dearest one that fills becomes the middle tier.
class CsLevelUpdateCore final : public AbsCsLevelUpdateCore {
public:
    explicit CsLevelUpdateCore(const CsConfProvider::Conf& conf) : AbsCsLevelUpdateCore(conf) {}

private:
    std::optional<Decision> Decide(int order, bool loaded) override {
        _loaded.at(order) = loaded;
        // The lowest tier has no say: top and middle both failing is enough for a downgrade, while
        // a fill of the middle one waits for the top's outcome.
        const auto [top, middle, lowest] = _loaded;
        if (top == true) return Prefer(CsPreferFlag::PreferUpgrade);
        if (!top.has_value() || !middle.has_value()) return std::nullopt;
        return Prefer(*middle ? CsPreferFlag::PreferMiddleMapping : CsPreferFlag::PreferDowngrade);
    }

    Decision Prefer(CsPreferFlag flag) const {
        // The flag's number doubles as the tier's place, 0 to 2. With eight units at level 2 the
        // tiers are 2, 3 and 4, so a downgrade centres on unit 4 and gives level 3.
        return {flag, LevelAround(_conf.optimizedLevelIndexes.at(static_cast<size_t>(flag)))};
    }

    /// Nothing for a tier that is still loading.
    std::array<std::optional<bool>, CsConfProvider::kTiers> _loaded;
};

/// For a load that asked other units than the level's tiers: up if one as dear as the top tier fills, down if those
/// of the two upper tiers that were asked all fail.
class OptimizedCsLevelUpdateCore final : public AbsCsLevelUpdateCore {
public:
    explicit OptimizedCsLevelUpdateCore(const CsConfProvider::Conf& conf) : AbsCsLevelUpdateCore(conf) {
        for (const int index : conf.optimizedLevelIndexes) {
            if (index == Tier(0) || index == Tier(1)) _determineDowngradeUnits.insert(index);
        }
    }

private:
    std::optional<Decision> Decide(int order, bool loaded) override {
        const int index = _conf.optimizedLevelIndexes.at(order);
        if (loaded && index <= Tier(0)) return Decision{CsPreferFlag::PreferUpgrade, LevelAround(Tier(0))};
        // A unit that fills stays in the set and so blocks the downgrade. If neither upper tier
        // was asked, nothing is ever erased and only an upgrade is possible.
        if (!loaded && _determineDowngradeUnits.erase(index) > 0 && _determineDowngradeUnits.empty()) {
            return Decision{CsPreferFlag::PreferDowngrade, LevelAround(Tier(2))};
        }
        return std::nullopt;
    }

    int Tier(size_t order) const { return _conf.normalLevelIndexes.at(order); }

    std::set<int> _determineDowngradeUnits;
};

}  // namespace

std::unique_ptr<AbsCsLevelUpdateCore> AbsCsLevelUpdateCore::Create(const CsConfProvider::Conf& conf) {
    if (conf.chosenCsV11OptimizeStrategy) return std::make_unique<OptimizedCsLevelUpdateCore>(conf);
    return std::make_unique<CsLevelUpdateCore>(conf);
}

int AbsCsLevelUpdateCore::LevelAround(int index) const {
    return CsConfProvider::GenerateNewLevel(static_cast<int>(_conf.originCsPlatformUnits.size()), index);
}

void AbsCsLevelUpdateCore::Notify(const AdParameter& unit, bool loaded) {
    const auto order = _conf.OrderOf(unit);
    // Each load gets one decision, so outcomes that come in after it are ignored.
    if (_hasDecided || !order || !_conf.HasTiers()) return;
    if (const auto decision = Decide(*order, loaded)) {
        _hasDecided = true;
        TryChangeCsLevel(*decision);
    }
}

void AbsCsLevelUpdateCore::TryChangeCsLevel(const Decision& decision) const {
    // Carries the level the load was read at, as in 2_PreferDowngrade, so equal flags from
    // different levels don't count as agreeing.
    const std::string outcome = fmt::format("{}_{}", _conf.level, EnumName(decision.flag));
    if (outcome != AdPrefs::GetCsPreferFlagWithLevel(_conf.levelKey)) {
        AdPrefs::UpdateCsPreferFlagWithLevel(_conf.levelKey, outcome);
    } else if (decision.newLevel != _conf.level) {
        AdPrefs::UpdateCsLevel(_conf.levelKey, decision.newLevel);
        AdPrefs::UpdateCsPreferFlagWithLevel(_conf.levelKey, "");
    }
}

}  // namespace vialto::admux
