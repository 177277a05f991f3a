/*
 * Sets up ad placements for a test, runs the ad library on them and reads back what it did.
 * Placements reach the library only through its configuration file in the cache, so that file is
 * written before initialization starts. Starting the library also boots the framework, which puts
 * the log capture and the recorded analytics in place first. Results then come from three records:
 * the plug-in's journal, the analytics package and the captured log lines.
 */
#include <map>
#include <utility>

#include <fmt/format.h>

#include "base/files.hpp"
#include "base/task_tools.hpp"
#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "framework/remoteconfig/remote_config_module.hpp"
#include "framework/runtime/game_service_settings.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/core/mediation.hpp"
#include "platform/http.hpp"
#include "platform/log_cat.hpp"
#include "platform/services.hpp"
#include "support/frames.hpp"
#include "support/journal_reader.hpp"
#include "support/mediation_test.hpp"
#include "support/recorded_analysis.hpp"

namespace vialto::test {
namespace {

// The list is shared with the fixture, so whichever of the two lives longer keeps it valid. Lines
// under tags that don't begin with "Mediation" are dropped.
class LibraryLogCat final : public platform::ILogCat {
public:
    explicit LibraryLogCat(std::shared_ptr<std::vector<std::string>> lines) : _lines(std::move(lines)) {}

    void Println(int /*priority*/, std::string_view tag, std::string_view message) override {
        if (tag.starts_with("Mediation")) _lines->push_back(fmt::format("{} {}", tag, message));
    }

private:
    std::shared_ptr<std::vector<std::string>> _lines;
};

}  // namespace

admux::PlatformMedium AdUnit(admux::Platform network, std::string unitId, float ecpm) {
    return {network, "app-" + EnumName(network), std::move(unitId), {.ecpm = ecpm}};
}

admux::MediationController AdPlacement(std::string id, admux::AdFormat format, std::vector<admux::PlatformMedium> units,
                                       admux::ConcurrentMode method) {
    admux::MediationController placement{
        .app_placement_id = std::move(id), .ad = std::move(units), .concurrent = method};
    // The style is found by asking the library's own conversion which of the three texts gives
    // this format, so the mapping isn't repeated here. If none matches, the style keeps its
    // default.
    for (const char* style : {"1", "2", "3"}) {
        if (admux::MediationController::ToAdFormat(style) == format) placement.ad_style = style;
    }
    return placement;
}

MediationTest::MediationTest() : _analysis(std::make_shared<RecordedAnalysis>()) {}

void MediationTest::BootFramework() {
    // The flag is set before the work begins, so a second call returns at once even if the first
    // one threw halfway.
    if (std::exchange(_booted, true)) return;
    ThePhone().lifeCycle.SetWindowFocused(true);
    platform::Provide<platform::ILogCat>(std::make_shared<LibraryLogCat>(_libraryLog));
    nimbra::GameServiceSettings::LoadSettings().Domain = platform::kPlaceholderDomain;
    nimbra::GameContext::RegisterPackage(_analysis);
    Boot<nimbra::RemoteConfigModule>();
}

void MediationTest::CacheConfig(admux::ResponseData config) const {
    const admux::Response response{.status = "ok", .data = std::move(config)};
    Files::WriteAtomically(admux::Mediation::CacheFilePath(), DumpJson(response.ToJson()));
}

void MediationTest::StartLibrary() {
    BootFramework();
    Finish(FromCallback(
        [](TaskSource<> done) { admux::ZenitMediation::Instance().InitializeAsync([done] { done.SetResult(); }); }));
}

void MediationTest::StartLibrary(std::vector<admux::MediationController> placements, admux::AdsGlobalConfig global) {
    CacheConfig({.controller = std::move(placements), .config_global = std::move(global)});
    StartLibrary();
}

void MediationTest::ScriptUnits(std::string_view units) {
    ChangeDevice(fmt::format(R"({{"ads": {{"units": {}}}}})", units));
}

desktop::DesktopAdPlugin& MediationTest::Plugin() {
    // A cast to a reference throws std::bad_cast if another kind of plug-in is installed, so a
    // test can't go on with a wrong object.
    return dynamic_cast<desktop::DesktopAdPlugin&>(platform::Get<platform::IAdPlugin>());
}

std::vector<std::string> MediationTest::Units(std::string_view call) const {
    return FieldOf(Journal("ads", call), "unit");
}

std::vector<MediationTest::SentEvent> MediationTest::Events() const {
    std::vector<SentEvent> all;
    // Counts how many events of each name have been passed. For the sequence a, b, a the third
    // event takes index 1 of the events named "a", which pairs it with its own parameters.
    std::map<std::string, size_t> earlier;
    for (const nimbra::EventInfo& event : _analysis->events) {
        all.push_back({event.eventName, Events(event.eventName).at(earlier[event.eventName]++)});
    }
    return all;
}

std::vector<Json> MediationTest::Events(std::string_view name) const {
    return _analysis->Sent(name);
}

}  // namespace vialto::test
