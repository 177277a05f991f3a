#pragma once

#include <memory>
#include <optional>

#include <boost/describe/enum.hpp>

#include "mediation/engine/groups/cs_conf_provider.hpp"

namespace vialto::admux {

/// Which way one load would move the level. The names are stored.
BOOST_DEFINE_ENUM_CLASS(CsPreferFlag, PreferUpgrade, PreferMiddleMapping, PreferDowngrade)

/// Learns from how the tiers of one load fared. The level moves only when two loads in a row, read at the same level,
/// decide alike.
class AbsCsLevelUpdateCore {
public:
    /// `conf` must outlive the core.
    static std::unique_ptr<AbsCsLevelUpdateCore> Create(const CsConfProvider::Conf& conf);

    virtual ~AbsCsLevelUpdateCore() = default;

    void NotifyAdLoadSuccess(const AdParameter& unit) { Notify(unit, true); }
    void NotifyAdLoadFailure(const AdParameter& unit) { Notify(unit, false); }

protected:
    struct Decision {
        CsPreferFlag flag;
        int newLevel;
    };

    explicit AbsCsLevelUpdateCore(const CsConfProvider::Conf& conf) : _conf(conf) {}

    /// Takes the outcome of the unit asked at place `order`. Nothing while it is too early to tell.
    virtual std::optional<Decision> Decide(int order, bool loaded) = 0;

    /// The level whose middle tier is the CS unit `index`.
    int LevelAround(int index) const;

    const CsConfProvider::Conf& _conf;

private:
    void Notify(const AdParameter& unit, bool loaded);
    void TryChangeCsLevel(const Decision& decision) const;

    bool _hasDecided = false;
};

}  // namespace vialto::admux
