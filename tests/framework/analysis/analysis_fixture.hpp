#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "framework/analysis/analysis_module.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {

class AnalysisFixture : public test::FrameworkTest {
protected:
    /// Starts the package; no frame has run yet.
    AnalysisModule& Launch() {
        _module = &GameContext::Register<AnalysisModule>();
        _listener =
            _module->OnSendEvent().Subscribe([this](const EventInfo& event) { _heard.push_back(event.eventName); });
        Boot<>();
        return *_module;
    }

    /// Starts the package and lets the start-up reports pass.
    AnalysisModule& LaunchAndSettle() {
        Launch();
        test::RunFor(1s);
        return *_module;
    }

    /// The names of the events that an SDK got, without the framework's own.
    std::vector<std::string> Sent(std::string_view sdk) const {
        auto names = test::FieldOf(Journal(sdk, "event"), "name");
        std::erase_if(names, [](const std::string& name) { return name.starts_with("lib_"); });
        return names;
    }

    int CountInLog(const std::string& name, int64_t begin = 0, int64_t end = 0) const {
        return test::Finish(_module->GetStatisticsProvider().QueryEventsCount({name}, begin, end)).at(0).second;
    }

    AnalysisModule* _module = nullptr;
    std::vector<std::string> _heard;

private:
    Subscription _listener;
};

}  // namespace vialto::nimbra
