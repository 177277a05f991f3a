#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/experiment/experiment.hpp"
#include "framework/runtime/game_context.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "framework/runtime/package.hpp"
#include "framework/runtime/setting_store.hpp"
#include "support/phone_test.hpp"

namespace vialto::test {

/// A test on a phone, with the framework and the packages that it chooses:
///
///     StartPhone(R"({"remote_config": {"inter_cd": "5"}})");
///     RemoteConfigSetting::LoadSettings().Debug = true;
///     Boot<RemoteConfigModule, VibrationModule>();
///     RunFrames(30);
///
/// Settings have their types' defaults, not the shipped values. A package that takes arguments, or that the test wants
/// to hold, is added with `GameContext::Register` before `Boot`.
class FrameworkTest : public PhoneTest {
protected:
    FrameworkTest();

    /// Registers the packages, then starts all that are registered. No frame has run yet.
    template <class... Packages>
    void Boot() {
        (nimbra::GameContext::Register<Packages>(), ...);
        nimbra::GameContext::InitializeAutomatically();
    }

    /// What the packages' loggers have written, as "Warn [Tag] text". A `LoggerModule` that starts takes them over.
    std::vector<std::string> LogLines() const;
    /// How many of those lines contain `part`.
    int Logged(std::string_view part) const;
    void ForgetLogLines();

private:
    class Printer;
    std::shared_ptr<Printer> _printer;
};

/// An experiments package whose groups the test sets.
class FixedExperiments final : public nimbra::PackageModule, public nimbra::IGroupExperiment {
public:
    std::string Id() const override { return "ExperimentModule"; }
    const nimbra::ILogger* Logger() const override { return nullptr; }
    nimbra::ExperimentGroup WhichGroup(std::string_view name) const override;

    std::map<std::string, nimbra::ExperimentGroup, std::less<>> groups;

private:
    Task<> InitAsync() override;
};

}  // namespace vialto::test
