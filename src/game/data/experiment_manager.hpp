#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/experiment/experiment.hpp"

namespace vialto::game {

/// One A/B experiment. It asks for the player's group when first queried, and again at every query until there is one;
/// from then on the group is fixed. Groups past D count as A. Main thread only.
class BaseExperiment {
public:
    BaseExperiment(std::string name, nimbra::ExperimentMode mode) : _name(std::move(name)), _mode(mode) {}

    const std::string& ExpName() const { return _name; }
    nimbra::ExperimentMode ExpMode() const { return _mode; }

    bool IsExpA() { return IsInGroup("A"); }
    bool IsExpB() { return IsInGroup("B"); }
    bool IsExpC() { return IsInGroup("C"); }
    bool IsExpD() { return IsInGroup("D"); }

    /// "A" to "D", or empty while unknown. Does not ask.
    const std::string& GetExpGroup() const { return _group; }
    bool InitSucceed() const { return !_group.empty(); }

    /// Asks for the group now.
    void Init();

private:
    bool IsInGroup(std::string_view letter);

    std::string _name;
    nimbra::ExperimentMode _mode;
    std::string _group;
};

/// The game's three experiments, which live for the process.
class ExperimentManager {
public:
    /// Creates them, unless a use has already done so.
    static void LinkExp();

    /// Group B plays the difficulty lists.
    static BaseExperiment& Exp11();
    /// Group B is spared the interstitial during which it closed the app.
    static BaseExperiment& Exp12();
    /// Group B plays five other levels.
    static BaseExperiment& Exp6();
};

}  // namespace vialto::game
