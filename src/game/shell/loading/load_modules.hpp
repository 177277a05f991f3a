#pragma once

#include "framework/loader/module.hpp"

namespace vialto::game {

// The three steps behind the loading bar, in their order.

/// Waits for the experiments to start, well or badly.
class ExperimentLoadModule final : public nimbra::TaskModule {
public:
    std::string Name() const override { return "ExperimentModule"; }
    int Total() const override { return 20; }

private:
    Task<> LoadLogic() override;
};

/// Gives the remote configuration 3 s to arrive. The fetch goes on after that.
class RemoteConfigModule final : public nimbra::FrameStepModule {
public:
    std::string Name() const override { return "RemoteConfigModule"; }
    int Total() const override { return 30; }

private:
    Task<> LoadWithFrameStepRoutine() override;
};

/// Reads the levels and catalogs. There is no game without them, so a missing or damaged one ends the app.
class DataLoadModule final : public nimbra::FrameStepModule {
public:
    std::string Name() const override { return "DataModule"; }
    int Total() const override { return 20; }

private:
    Task<> LoadWithFrameStepRoutine() override;
};

}  // namespace vialto::game
