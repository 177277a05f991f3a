/*
 * Gives framework tests a log printer that echoes each line to standard error and keeps it for
 * `LogLines` and `Logged`, and an experiments package that answers from a map. The fixture and the
 * logging framework share one printer, so `ForgetLogLines` clears the very list that later log
 * calls add to.
 */
#include <algorithm>

#include <fmt/format.h>

#include "base/text.hpp"
#include "framework/runtime/locked.hpp"
#include "support/framework_test.hpp"

namespace vialto::test {

class FrameworkTest::Printer final : public nimbra::IPrinter {
public:
    void Println(std::string_view tag, std::string_view log, nimbra::LogLevel level) override {
        const std::string line = fmt::format("{} {} {}", nimbra::ToText(level), tag, log);
        fmt::print(stderr, "{}\n", line);
        lines.Update([&](auto& all) { all.push_back(line); });
    }

    nimbra::Locked<std::vector<std::string>> lines;
};

FrameworkTest::FrameworkTest() : _printer(std::make_shared<Printer>()) {
    nimbra::MainThreadSyncContext::Install();
    nimbra::LogUtils::InstallDefaultPrinter(_printer);
}

std::vector<std::string> FrameworkTest::LogLines() const {
    return _printer->lines.Get();
}

int FrameworkTest::Logged(std::string_view part) const {
    // Counts lines, not occurrences, and the level and tag are searched along with the text.
    return static_cast<int>(std::ranges::count_if(LogLines(), [&](const auto& line) { return Contains(line, part); }));
}

void FrameworkTest::ForgetLogLines() {
    _printer->lines.Set({});
}

nimbra::ExperimentGroup FixedExperiments::WhichGroup(std::string_view name) const {
    const auto found = groups.find(name);
    // A name that the test has not set gives `Invalidate` rather than an error.
    return found == groups.end() ? nimbra::ExperimentGroup::Invalidate : found->second;
}

Task<> FixedExperiments::InitAsync() {
    SetStatus(nimbra::Status::Initialized);
    co_return;
}

}  // namespace vialto::test
