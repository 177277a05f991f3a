#pragma once

#include <string>
#include <vector>

#include "base/subscription.hpp"
#include "support/framework_test.hpp"
#include "support/recorded_analysis.hpp"

namespace vialto::test {

/// A test of the game with a new profile, recorded analytics, and experiment groups that the test sets before they are
/// first asked for. No catalog is loaded.
class GameDataTest : public FrameworkTest {
protected:
    GameDataTest();

    RecordedAnalysis& Analytics() const { return _analytics; }
    void JoinExperiment(const std::string& name, nimbra::ExperimentGroup group) { _experiments.groups[name] = group; }

    /// What has been written to the engine's log, which is the game's too.
    std::vector<std::string>& GameLog() { return _gameLog; }

    /// Lets the profile's archives finish writing and closes them, so that a config made afterwards reads the files as
    /// the next launch would. `GameArchive` must not be changed any more.
    static void CloseProfile();

private:
    RecordedAnalysis& _analytics;
    FixedExperiments& _experiments;
    std::vector<std::string> _gameLog;
    Subscription _logListener;
};

}  // namespace vialto::test
