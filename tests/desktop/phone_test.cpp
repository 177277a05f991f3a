/*
 * Tests the simulated phone that stands in for a device on the desktop: its device file,
 * installation record, preferences, state files, faults, journal, life cycle, address opener and
 * sample banners. StartPhone launches the phone anew with an overlay of the device file, and
 * ChangeDevice edits that file while the phone runs. Data in the data folder outlives a launch,
 * which is how the tests check what is remembered. Time moves through the test clock and the
 * frames that a test runs, and writes to disk are finished by workers, so a test waits for them
 * before it reads a file.
 */
#include "support/phone_test.hpp"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/text.hpp"
#include "base/workers.hpp"
#include "desktop/ad_plugin/sample_ads.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/launch_error.hpp"
#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/kit/theme.hpp"
#include "engine/ui/ui_rect.hpp"
#include "platform/address_opener.hpp"
#include "platform/device.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using DesktopPhone = PhoneTest;

// Looks the service up on each call, so no reference is held across a StartPhone.
platform::IDevice& Device() {
    return platform::Get<platform::IDevice>();
}

platform::IPreferences& Preferences() {
    return platform::Get<platform::IPreferences>();
}

struct Probe : StandIn {
    explicit Probe(Phone& phone) : StandIn(phone, "probe") {}
    void Ask(const std::string& call) {
        Answer(call, 100ms, [this, call](bool works) { answers.push_back(call + (works ? " works" : " fails")); });
    }
    std::vector<std::string> answers;
};

// Writes down the life-cycle calls in the order they arrive. Take empties the list, so each check
// sees only what came since the last one.
struct LifeWitness : Component {
    void OnPause(bool paused) override { heard.emplace_back(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { heard.emplace_back(focused ? "focus" : "blur"); }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

TEST_F(DesktopPhone, RefusesABadOverlayAndNamesTheKey) {
    // Each overlay has one bad value, and the message has to name its key. The values fail by type
    // ("yes" for a flag), by range (a width of 0, or 1e20 for an integer), by form (a screen with
    // one number) or by an unknown word ("slow"). Inside a list the index counts from 0, so the
    // second command is commands[1].
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "object"},
        {R"({"online": "yes"})", "online"},
        {R"({"system": {"model": 7}})", "system.model"},
        {R"({"screen": [540]})", "screen"},
        {R"({"screen": [0, 960]})", "screen"},
        {R"({"seed": 1.5})", "seed"},
        {R"({"system": {"api_level": 1e20}})", "system.api_level"},
        {R"({"start_time": 1e300})", "start_time"},
        {R"({"faults": {"http": {"mode": "slow"}}})", "faults"},
        {R"({"remote_config": {"inter_cd": 30}})", "remote_config"},
        // What the stand-ins read as scripts, messages and commands, inside entries that the file names.
        {R"({"ads": {"units": {"*": {"load": 5}}}})", "\"ads.units.*.load\""},
        {R"({"ads": {"units": {"applovin": {"price": "cheap"}}}})", "\"ads.units.applovin.price\""},
        {R"({"ads": {"units": {"admob-banner": {"refresh": true}}}})", "\"ads.units.admob-banner.refresh\""},
        {R"({"ads": {"units": {"*": "fill"}}})", "\"ads.units.*\""},
        {R"({"ads": {"networks": {"aps": {"start": "later"}}}})", "\"ads.networks.aps.start\""},
        {R"({"ads": {"networks": {"*": {"delay": "2"}}}})", "\"ads.networks.*.delay\""},
        {R"({"ads": {"commands": [{"command": "kx://cmd/show_log"}, {"command": 7}]}})", "\"ads.commands[1].command\""},
        {R"({"ads": {"config": 3}})", "ads.config"},
        {R"({"push": {"messages": [{"id": "m1", "after": "soon"}]}})", "\"push.messages[0].after\""},
        {R"({"adjust": {"attribution": {"network": 3}}})", "\"adjust.attribution.network\""},
    };
    for (const auto& [overlay, key] : cases) {
        // A bad value stops the launch, unlike an unknown key, which only causes a warning.
        EXPECT_THAT([&] { StartPhone(overlay); }, ThrowsMessage<LaunchError>(HasSubstr(key))) << overlay;
    }
}

TEST_F(DesktopPhone, WarnsOfEachKeyThatNothingReadsByName) {
    std::vector<std::string> warnings;
    const Subscription listening = Log::Listen([&](LogType type, std::string_view message) {
        if (type == LogType::Warning && Contains(message, "Device file")) warnings.emplace_back(message);
    });
    // Takes the warnings since the last call and cuts each down to what follows its first
    // quotation mark, the mark included. Nothing may come after the quoted key, or the comparison
    // fails.
    const auto named = [&] {
        std::vector<std::string> keys;
        for (const std::string& warning : std::exchange(warnings, {}))
            keys.push_back(warning.substr(warning.find('"')));
        return keys;
    };
    StartPhone(R"({"onlne": false, "system": {"modle": "Slate"}, "faults": {"http": {"mod": "fail"}},
                   "ads": {"unit": {}, "units": {"*": {"lod": "fail"}, "admob-banner": {"price": 1, "prize": 2}},
                           "networks": {"aps": {"strat": "fail"}, "admb": {}}, "commands": [{"comand": "kx://cmd/show_log"}]},
                   "push": {"messages": [{"id": "m1", "tittle": "Hi"}]}})");
    // The match is exact, so it also shows that the correctly spelled keys beside the wrong ones,
    // such as "price", are not warned of.
    EXPECT_THAT(named(), testing::UnorderedElementsAre(
                             "\"onlne\"", "\"system.modle\"", "\"ads.unit\"", "\"faults.http.mod\"",
                             "\"ads.units.*.lod\"", "\"ads.units.admob-banner.prize\"", "\"ads.networks.aps.strat\"",
                             "\"ads.networks.admb\"", "\"ads.commands[0].comand\"", "\"push.messages[0].tittle\""));
    // The rest of the file holds.
    EXPECT_TRUE(ThePhone().IsOnline());

    // A file of known keys is not warned of, and an edit is, anew.
    StartPhone(R"({"online": false, "ads": {"units": {"*": {"load": "fail", "close_after": 3}}},
                   "faults": {"*": {"mode": "silent", "delay": 1}}, "remote_config": {"any_key": "1"}})");
    // Keys under remote_config are free, so "any_key" passes in silence.
    EXPECT_THAT(named(), IsEmpty());
    ChangeDevice(R"({"ads": {"networks": {"facebook": {"start": "fail", "dealy": 2}}}})");
    EXPECT_THAT(named(), ElementsAre("\"ads.networks.facebook.dealy\""));
}

TEST_F(DesktopPhone, FollowsEditsOfTheOverlayButNotBadOnes) {
    StartPhone(R"({"system": {"model": "Slate"}})", Package::Debug);
    EXPECT_EQ(Device().System().model, "Slate");
    // The overlay changes only the keys it names; the API level keeps its default.
    EXPECT_EQ(Device().System().apiLevel, 33);
    EXPECT_TRUE(Device().App().id.ends_with(".test"));

    int changes = 0;
    const Subscription listening = ThePhone().device.OnChangedEvent.Subscribe([&] { ++changes; });
    // Only the first edit counts as a change. The second says the same again, and the third has a
    // number for a flag and is dropped, so the phone stays offline.
    ChangeDevice(R"({"online": false})");
    ChangeDevice(R"({"online": false})");
    ChangeDevice(R"({"online": 3})");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Device().NetworkReachability(), platform::Reachability::NotReachable);
}

TEST_F(DesktopPhone, RemembersItsInstallationAndNoticesAnUpdate) {
    // The record keeps whole milliseconds; an earlier test of the process may have left the clock between two.
    const WallTime installed = std::chrono::floor<std::chrono::milliseconds>(Clock::Now());
    const std::string id = Device().System().deviceId;
    // An hour passes, but a launch of the same version leaves the update time alone. Version 9.0
    // then moves it to installed + 1h, while the first install time and the device id stay.
    Time().Advance(1h);
    StartPhone();
    EXPECT_EQ(Device().LastUpdateTime(), installed);
    StartPhone(R"({"app_version": "9.0"})");
    EXPECT_EQ(Device().FirstInstallTime(), installed);
    EXPECT_EQ(Device().LastUpdateTime(), installed + 1h);
    EXPECT_EQ(Device().System().deviceId, id);
}

TEST_F(DesktopPhone, PreferencesKeepTheirTypesAcrossLaunchesAndSurviveDamage) {
    Preferences().SetInt("count", 3);
    Preferences().SetFloat("version", 2.0f);
    Preferences().SetString("name", "ไทย");
    Preferences().SetInt("gone", 1);
    Preferences().DeleteKey("gone");
    // Nothing called Save, yet the values have to be there at the next launch.
    StartPhone();
    EXPECT_EQ(Preferences().GetInt("count"), 3);
    EXPECT_EQ(Preferences().GetFloat("version"), 2.0f);
    EXPECT_EQ(Preferences().GetString("name"), "ไทย");
    // A float isn't read as an int: the default comes back instead.
    EXPECT_EQ(Preferences().GetInt("version", -1), -1);
    EXPECT_FALSE(Preferences().HasKey("gone"));

    // JSON that breaks off must not stop the launch. The preferences start out empty, so the
    // default is returned.
    Files::WriteAtomically(DataFolder() / "device/preferences.json", "{\"count\": ");
    StartPhone();
    EXPECT_EQ(Preferences().GetInt("count", -1), -1);
}

TEST_F(DesktopPhone, PreferencesWriteNothingThroughALinkLeftAtTheirStagingName) {
    const Path outside = DataFolder().parent_path() / "outside.json";
    Files::WriteAtomically(outside, "kept");
    std::filesystem::create_directories(DataFolder() / "device");
    // The new contents are staged under this name. If the link were followed, "kept" in the
    // outside file would be overwritten.
    std::filesystem::create_symlink(outside, DataFolder() / "device/preferences.json.new");

    Preferences().SetInt("count", 3);
    Preferences().Save();
    // Save leaves the writing to the workers, so the file may only be judged once they are idle.
    Workers::WaitIdle();
    EXPECT_EQ(Files::Read(outside), "kept");
    StartPhone();
    EXPECT_EQ(Preferences().GetInt("count"), 3);
}

TEST_F(DesktopPhone, AStateThatTheDiskRefusedIsWrittenAgainUntilItLandsThoughItsFileIsGone) {
    // Refuses writes while full and passes everything else to the real file system. The flag is
    // atomic because the workers write while the test changes it.
    class FullDisk final : public FileSystem {
    public:
        void Write(const Path& file, std::string_view bytes) override {
            if (full) throw FileError("write", file, std::make_error_code(std::errc::no_space_on_device));
            FileSystem::Write(file, bytes);
        }
        std::atomic<bool> full = true;
    };
    std::vector<std::string> logged;
    const Subscription listener = Log::Listen([&](LogType, std::string_view line) { logged.emplace_back(line); });
    // The ways in which it lands: the next change, a retry a few seconds on, and a pause.
    const std::vector<std::function<void()>> landings = {
        [this] { StateFile(ThePhone(), "probe").Store({{"kept", 2}}); },
        [] {
            Time().Advance(6s);
            MainQueue::Drain();
        },
        [this] { ThePhone().lifeCycle.SetMinimised(true); },
    };
    const Path file = DataFolder() / "device/probe.json";
    for (const auto& land : landings) {
        const auto disk = std::make_shared<FullDisk>();
        Files::Use(disk);
        StateFile(ThePhone(), "probe").Store({{"kept", 2}});
        Workers::WaitIdle();
        // Owed names the files whose contents have not reached the disk yet.
        EXPECT_THAT(StateFile::Owed(), ElementsAre(file));

        disk->full = false;
        land();
        Workers::WaitIdle();
        EXPECT_THAT(StateFile::Owed(), IsEmpty());
        EXPECT_EQ(ParseJson(Files::Read(file)), Json({{"kept", 2}}));
        // Without the file, the next round can only pass if the state is really written again,
        // though its value is the same as the one that landed before.
        Files::System().Remove(file);
        ThePhone().lifeCycle.SetMinimised(false);
    }
    Workers::WaitIdle();
    // Three rounds give exactly three of each line: one report of the failure and one of the
    // recovery per round.
    EXPECT_THAT(logged, testing::Contains(testing::StartsWith("device/probe.json was not written")).Times(3));
    EXPECT_THAT(logged, testing::Contains(testing::StartsWith("device/probe.json has been written")).Times(3));
}

TEST_F(DesktopPhone, TheMostExactFaultDecides) {
    // The exact entry replaces "*" and isn't merged with it: "slow" is late but does answer,
    // although "*" would silence it. "other" has no entry of its own and never answers.
    StartPhone(R"({"faults": {"*": {"mode": "silent"}, "probe.slow": {"delay": 2}, "probe.bad": {"mode": "fail"}}})");
    Probe probe(ThePhone());
    for (const char* call : {"slow", "bad", "other"}) probe.Ask(call);
    EXPECT_THAT(probe.answers, IsEmpty());
    // Just short of the delay of 2s, so "slow" must still be missing here.
    RunFor(1.9s);
    EXPECT_THAT(probe.answers, ElementsAre("bad fails"));
    RunFor(10s);
    EXPECT_THAT(probe.answers, ElementsAre("bad fails", "slow works"));
}

TEST_F(DesktopPhone, TheJournalMasksSecretsAtAnyDepth) {
    ThePhone().journal.Record("probe", "start",
                              {{"key", "level"},
                               {"call", "forged"},
                               {"app_token", "s3cret"},
                               {"list", Json::array({{{"devKey", "s3cret"}}})}});
    const std::vector<Json> lines = Journal("probe", "start");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["key"], "level");
    EXPECT_FALSE(Contains(DumpJson(lines[0]), "s3cret"));
}

TEST_F(DesktopPhone, ThreadsShareTheJournalAndAStateFile) {
    constexpr int kThreads = 4;
    constexpr int kCalls = 100;
    StateFile state(ThePhone(), "probe");
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&] {
                for (int call = 0; call < kCalls; ++call) {
                    ThePhone().journal.Record("probe", "call", {{"online", ThePhone().IsOnline()}});
                    state.Store({{"last", call}});
                }
            });
        }
        // Edits the device file while the threads are reading IsOnline. They are joined at the end
        // of this block.
        ChangeDevice(R"({"online": false})");
    }
    Workers::WaitIdle();
    EXPECT_EQ(Journal("probe").size(), size_t{kThreads} * kCalls);
    // Whichever thread stores last, its final value is 99, so the outcome doesn't depend on how
    // the threads interleave.
    EXPECT_EQ(state.Load()["last"], kCalls - 1);
}

TEST_F(DesktopPhone, ACoverHoldsBackTheWindowsFocusAndRestore) {
    auto& witness = SceneObject::Create("Witness").Add<LifeWitness>();
    LifeCycle& life = ThePhone().lifeCycle;
    life.SetWindowFocused(true);
    Subscription cover = life.Cover();
    // The first "focus" comes from the window; covering it then takes the focus away and pauses.
    EXPECT_THAT(witness.Take(), ElementsAre("focus", "blur", "pause"));

    // None of this is heard under the cover. When the cover goes, the app gets the state the
    // window has by then: restored and focused.
    life.SetWindowFocused(false);
    life.SetMinimised(true);
    life.SetMinimised(false);
    life.SetWindowFocused(true);
    EXPECT_THAT(witness.Take(), IsEmpty());
    cover.Reset();
    EXPECT_THAT(witness.Take(), ElementsAre("resume", "focus"));
}

TEST_F(DesktopPhone, OpeningAnAddressLeavesTheAppAndReturns) {
    auto& witness = SceneObject::Create("Witness").Add<LifeWitness>();
    int noApp = 0;
    platform::Get<platform::IAddressOpener>().Open("mailto:help@vialto.invalid", [&] { ++noApp; });
    // Leaving takes a moment, so nothing is heard within the call. The pause comes within half a
    // second and the return within the next second.
    EXPECT_THAT(witness.Take(), IsEmpty());
    RunFor(0.5s);
    EXPECT_THAT(witness.Take(), ElementsAre("pause"));
    RunFor(1s);
    EXPECT_THAT(witness.Take(), ElementsAre("resume"));
    EXPECT_THAT(FieldOf(Journal("addresses"), "address"), ElementsAre("mailto:help@vialto.invalid"));
    EXPECT_EQ(noApp, 0);
}

TEST_F(DesktopPhone, AnAddressThatNoAppOpensIsReportedAndTheAppStays) {
    ChangeDevice(R"({"faults": {"addresses.open": {"mode": "fail"}}})");
    auto& witness = SceneObject::Create("Witness").Add<LifeWitness>();
    int noApp = 0;
    platform::Get<platform::IAddressOpener>().Open("https://vialto.invalid/", [&] { ++noApp; });
    // The callback is never run from inside Open, so the caller can finish its own work first.
    EXPECT_EQ(noApp, 0);
    RunFor(1.5s);
    EXPECT_EQ(noApp, 1);
    EXPECT_THAT(witness.Take(), IsEmpty());
}

TEST_F(DesktopPhone, AnAddressThatTheDesktopDoesNotOpenIsReportedAndTheAppComesBack) {
    // Openers of our own stand in for the desktop's: one that takes every address and writes down how it was given,
    // one that refuses, and none at all.
    const TempFolder programs;
    // Writes a shell script named xdg-open and makes it executable. A case then picks its opener
    // by making that folder the whole PATH.
    const auto install = [&](const char* folder, const char* script) {
        std::filesystem::create_directories(programs / folder);
        const Path program = programs / folder / "xdg-open";
        std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    };
    // Records the number of arguments and the first one. The record is moved into place when
    // complete, so a test that sees the file never reads half of it; mv needs its full path
    // because PATH holds only the script's folder.
    install("takes", R"(printf '%s|%s' "$#" "$1" > "$0.part" && exec /bin/mv "$0.part" "$0.asked")");
    install("refuses", "exit 4");
    std::filesystem::create_directories(programs / "none");
    // Copied into a string, since the pointer from getenv may not survive the setenv calls below.
    const std::string path = std::getenv("PATH");
    StartPhone(R"({"addresses": {"away_seconds": 3600}})", Package::Store, Seat::Taken);
    auto& witness = SceneObject::Create("Witness").Add<LifeWitness>();

    // Full of characters that a shell would act on: it has to reach the opener unchanged, as one
    // argument.
    const std::string asked = "mailto:help@example.org?subject=$(exit 1)&body=a b";
    struct Case {
        std::string address;
        const char* opener;
        std::vector<std::string> heard;
    };
    // The last case leaves the app away, as the desktop's program keeps it.
    const Case cases[] = {
        {"https://store.vialto.invalid/apps/vialto", "takes", {}},
        {"mailto:support@vialto.invalid?subject=Vialto", "takes", {}},
        {"https://example.org/sounds", "refuses", {"pause", "resume"}},
        {"mailto:help@example.org", "none", {"pause", "resume"}},
        {asked, "takes", {"pause"}},
    };
    for (const auto& [address, opener, heard] : cases) {
        SCOPED_TRACE(address);
        setenv("PATH", (programs / opener).c_str(), 1);
        int noApp = 0;
        platform::Get<platform::IAddressOpener>().Open(address, [&] { ++noApp; });
        const Path record = programs / "takes/xdg-open.asked";
        // Each case ends in either the callback or the record. The two frames after it let a
        // resume that is due arrive.
        EXPECT_TRUE(RunUntil([&] { return noApp > 0 || std::filesystem::exists(record); }, 3600s));
        RunFrames(2);
        EXPECT_EQ(noApp, address == asked ? 0 : 1);
        EXPECT_EQ(witness.Take(), heard);
        // Only the last address may leave a record, which shows that the opener wasn't run for the
        // placeholders.
        EXPECT_EQ(std::filesystem::exists(record), address == asked);
    }
    setenv("PATH", path.c_str(), 1);
    std::ifstream record(programs / "takes/xdg-open.asked");
    // The leading 1 is the number of arguments: the space in "a b" didn't split the address.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(record), {}), "1|" + asked);
}

TEST_F(DesktopPhone, ABannerFollowsTheScreenInTheFrameAfterAResizeAndKeepsToTheStripLeftForIt) {
    // A dp is one pixel at 160 dpi, so at 320 dpi a width of 640 pixels is 320 dp.
    const auto widthInDp = [] { return Screen::Size().x / (Screen::Dpi() / 160); };
    SetScreen(ThePhone().device, {1400, 800});
    // Created for the width of the first window, so it only fits the sizes below if it follows
    // each resize. The fixed banner asks for 320 x 50 dp whatever the window is.
    SampleBanner& adaptive = SampleBanner::Create({.size = {widthInDp(), 60}, .adaptive = true}, 0, 0s);
    SampleBanner& fixed = SampleBanner::Create({.size = {320, 50}}, 1, 0s);
    const auto areaOf = [](const SampleBanner& banner) {
        return banner.Object().GetAllInChildren<Button>().at(0)->Box().ScreenBounds();
    };
    // Upright phones, a square window, and windows on their side, small and large.
    for (const Vec2 size : {Vec2(360, 640), Vec2(1080, 1920), Vec2(200, 200), Vec2(900, 400), Vec2(1400, 800)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        SetScreen(ThePhone().device, size);
        // One frame is all that the banners get to catch up with the new size.
        RunFrames(1);
        const Rect wide = areaOf(adaptive);
        EXPECT_NEAR(wide.Width(), size.x, 2);
        EXPECT_NEAR(wide.min.x, 0, 2);
        EXPECT_NEAR(wide.min.y, 0, 1);

        // The board and every screen keep clear of the strip at the bottom; the design's width is the board's.
        const float scale = Screen::DesignScale();
        // Neither banner may rise above the strip, and y counts from the bottom, so max.y is held
        // to the same limit as the height; the 1 allows for rounding.
        for (const Rect& area : {wide, areaOf(fixed)}) {
            EXPECT_LE(area.Height(), theme::kBannerHeight * scale + 1);
            EXPECT_LE(area.max.y, theme::kBannerHeight * scale + 1) << "it stands at the bottom";
        }
        EXPECT_LE(areaOf(fixed).Width(), kDesignSize.x * scale);
        // Only a window at least as tall for its width as the design has to show the fixed banner
        // at its full 320 dp. In wider windows it may be smaller, to keep within the strip and the
        // board's width.
        if (size.y / size.x >= kDesignSize.y / kDesignSize.x) {
            EXPECT_NEAR(areaOf(fixed).Width(), 320 * Screen::Dpi() / 160, 2) << "an upright phone's banner is as big";
        }
    }
}

}  // namespace
}  // namespace vialto::desktop
