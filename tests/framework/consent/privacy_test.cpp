/*
 * Runs the privacy module from policy check to player's answer: the version read from a web page,
 * the stored state, the panel with its buttons and the events reported. PrivacyTest launches the
 * app with the module registered and reads the state file back. A check compares the fetched
 * version with the one last answered, which decides whether the player counts as processed or has
 * to be asked again. The answer comes through SetPrivacyIsRefused or a panel button, and is stored
 * under the latest version known.
 */
#include <thread>

#include "engine/render/screen.hpp"
#include "framework/analysis/analysis_fixture.hpp"
#include "framework/consent/privacy_check_service.hpp"
#include "framework/consent/privacy_module.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"
#include "support/loopback_server.hpp"
#include "support/ui_robot.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using test::RunFor;
using testing::Contains;

// The line break and the double space are deliberate: the reader must accept any such spacing
// between the attributes.
std::string VersionPage(const std::string& content) {
    return "<head><meta\n property=\"og:description\"  content=\"" + content + "\"></head>";
}

class PrivacyTest : public AnalysisFixture {
protected:
    // The setting and the registration come before the launch, because the launch is what starts
    // the module and its first check.
    IPrivacy& LaunchWithPrivacy() {
        AnalysisSetting::LoadSettings().PrivacySetting.PrivacyType = PrivacyType::AgreeOrRefused;
        GameContext::Register<PrivacyModule>();
        LaunchAndSettle();
        return *GameContext::Resolve<IPrivacy>();
    }

    // Starts the phone, so it belongs before the launch. A running app is pointed to a server with
    // ChangeDevice instead.
    void UseServer(const test::LoopbackServer& server) {
        StartPhone(R"({"http": {"host": ")" + server.Origin() + "\"}}");
    }

    Path StateFile() const { return DataFolder() / "ObjectFiles/lib_privacy_manifest.json"; }

    Json Stored() const {
        // Frames run first so that a pending save reaches the file before it is read.
        test::RunFrames();
        return ParseJson(Files::Read(StateFile()));
    }
};

TEST_F(PrivacyTest, EveryAnswerIsStoredAndReported) {
    IPrivacy& privacy = LaunchWithPrivacy();
    // Before any answer both are false, so "not refused" must not be read as "agreed".
    EXPECT_FALSE(privacy.PrivacyIsRefused());
    EXPECT_FALSE(privacy.PrivacyIsProcessed());

    privacy.SetPrivacyIsRefused(false);
    // A repeated answer is reported again, which is why "privacy_agree" appears twice below.
    privacy.SetPrivacyIsRefused(false);
    EXPECT_TRUE(privacy.PrivacyIsProcessed());
    privacy.SetPrivacyIsRefused(true);
    EXPECT_TRUE(PrivacyModule::IsPrivacyRefused());
    EXPECT_EQ(Stored()["privacyIsAgreed"], false);
    EXPECT_EQ(Stored()["proceedPrivacyVersion"], 1);
    EXPECT_THAT(Sent("firebase"), ElementsAre("privacy_agree", "privacy_agree", "privacy_decline"));
}

TEST_F(PrivacyTest, ADamagedStateIsRebuiltFromTheOldPreferences) {
    Files::WriteAtomically(StateFile(), "{\"privacyIs");
    // The old preference holds 2 for a refusal, which becomes false in the rebuilt state, and the
    // old version 1.5 moves to proceedPrivacyVersion. No launch is needed, as the static query
    // loads the state itself.
    platform::Get<platform::IPreferences>().SetInt("privacyIsAgreed", 2);
    platform::Get<platform::IPreferences>().SetFloat("privacyAgreedVersion", 1.5f);
    EXPECT_TRUE(PrivacyModule::IsPrivacyRefused());
    EXPECT_EQ(Stored().dump(), R"({"proceedPrivacyVersion":1.5,"latestPrivacyVersion":0.0,"privacyIsAgreed":false,)"
                               R"("lastCheckedTimestamp":0})");
}

TEST(PolicyVersionTest, IsReadFromTheFirstDescription) {
    // A leading "version" and surrounding spaces are dropped, and the text from '#' on is ignored
    // even when it isn't valid UTF-8. Exponents count, so 2e1 is 20. The second page, with 9, must
    // not be looked at.
    const std::pair<std::string, float> good[] = {{"version2", 2}, {"1.5#note", 1.5f}, {" 3 ", 3}, {"2e1#\xFF", 20}};
    for (const auto& [content, version] : good) {
        EXPECT_EQ(PrivacyCheckService::ReadVersion(VersionPage(content) + VersionPage("9")), version) << content;
    }
    // Part of the prefix is not enough, 1e99 is too large for a float, and NaN is refused although
    // number parsers commonly accept it.
    for (const std::string content : {"ver2", "", "1e99", "NaN"}) {
        EXPECT_THAT([&] { PrivacyCheckService::ReadVersion(VersionPage(content)); },
                    ThrowsMessage<std::runtime_error>(StrEq("转化版本号出错：" + content)));
    }
}

TEST_F(PrivacyTest, ANewerPolicyOnARealServerHasThePlayerAskedAgain) {
    const test::LoopbackServer server(
        [](const auto&) { return test::LoopbackServer::Reply{.body = VersionPage("version2.5")}; });
    UseServer(server);
    // The player has agreed to version 1. The server's 2.5 is newer, so that agreement no longer
    // counts as processed.
    Files::WriteAtomically(StateFile(), R"({"proceedPrivacyVersion": 1, "privacyIsAgreed": true})");
    IPrivacy& privacy = LaunchWithPrivacy();

    EXPECT_EQ(server.Requests().at(0).target, "/privacy-version");
    EXPECT_FALSE(privacy.PrivacyIsProcessed());
    EXPECT_EQ(Stored()["latestPrivacyVersion"], 2.5);
    EXPECT_THAT(_heard, Contains("lib_ppeula_requessuccess"));
    privacy.SetPrivacyIsRefused(false);
    // Agreeing takes over the latest version, 2.5, and not the 1 that was stored before.
    EXPECT_EQ(privacy.PrivacyAgreedVersion(), 2.5f);
}

TEST_F(PrivacyTest, AnOlderPolicyLowersTheAgreedVersion) {
    Files::WriteAtomically(StateFile(),
                           R"({"proceedPrivacyVersion": 3, "latestPrivacyVersion": 3, "privacyIsAgreed": true})");
    IPrivacy& privacy = LaunchWithPrivacy();
    // The stored agreement to 3 comes down to 1 with the launch. The player still counts as
    // processed and isn't asked again.
    EXPECT_EQ(privacy.PrivacyAgreedVersion(), 1);
    EXPECT_TRUE(privacy.PrivacyIsProcessed());
}

TEST_F(PrivacyTest, AFailedCheckIsReportedAndNotRemembered) {
    using Reply = test::LoopbackServer::Reply;
    // The 500 reply carries a readable version, which must be ignored because of its status. The
    // last page is 1,048,576 characters without a description, so the search has to end in the
    // normal error on long input too.
    const std::pair<Reply, std::string> cases[] = {
        {{.status = 500, .body = VersionPage("2")}, "更新隐私协议版本出错:网络请求失败:ProtocolError,HTTP 500"},
        {{.fault = Reply::Fault::HangUp}, "更新隐私协议版本出错:网络请求失败:ConnectionError,"},
        {{.body = std::string(1 << 20, '<')}, "更新隐私协议版本出错:未能成功匹配description属性"},
    };
    // The launch comes before the module is registered, so the checks counted below are those of
    // the three Init calls.
    LaunchAndSettle();
    for (const auto& [reply, line] : cases) {
        const test::LoopbackServer server([&](const auto&) { return reply; });
        ChangeDevice(R"({"http": {"host": ")" + server.Origin() + "\"}}");
        // More than a day passes before each round, so the daily limit can't hold back a check.
        test::Time().Advance(25h);
        GameContext::Register<PrivacyModule>().Init();
        RunFor(0.5s);
        EXPECT_EQ(Logged(line), 1) << line;
    }
    EXPECT_THAT(_heard, Contains("lib_ppeula_requestfail").Times(3));
    // The time stays 0 after three failures, so a failed check doesn't use up the day.
    EXPECT_EQ(Stored()["lastCheckedTimestamp"], 0);
}

TEST_F(PrivacyTest, ChecksAgainOnlyAfterAFullDay) {
    const WallTime first = Clock::Now();
    LaunchWithPrivacy();
    // Adding 0min gives both pairs the same type, in minutes, which the braced list needs. One
    // minute short of a day the launch's check is still the only one; at 24 hours a second
    // follows.
    for (const auto& [later, checks] : {std::pair(24h - 1min, 1), std::pair(24h + 0min, 2)}) {
        test::Time().SetNow(first + later);
        GameContext::Register<PrivacyModule>().Init();
        EXPECT_THAT(Journal("http", "privacy_version"), SizeIs(checks));
    }
}

TEST_F(PrivacyTest, ThePanelRecordsTheAnswerBeforeItsListenersHearAndThenCloses) {
    IPrivacy& privacy = LaunchWithPrivacy();
    IPrivacyWeb& web = privacy.LoadPrivacyWeb();
    std::vector<std::string> heard;
    const auto note = [&](std::string what) {
        // The text is copied because the returned lambda outlives note's parameter. The answer is
        // looked up when the event fires, which shows whether it was recorded by then.
        return [&, what] { heard.push_back(what + (privacy.PrivacyIsRefused() ? " refused" : " allowed")); };
    };
    const Subscription listeners[] = {web.OnRefuseEvent.Subscribe(note("refuse")),
                                      web.OnAgreeEvent.Subscribe(note("agree")),
                                      web.OnCloseEvent.Subscribe(note("close"))};
    // Loading gives access to the events but opens no panel yet.
    EXPECT_THAT(Journal("web_panel"), IsEmpty());

    for (const char* button : {"refuse", "close", "agree"}) {
        privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy);
        RunFor(0.2s);
        EXPECT_TRUE(test::CanRead("Privacy Policy"));
        test::Press(button);
        EXPECT_THAT(test::ButtonNames(), IsEmpty());
    }
    // "refuse" and "agree" each raise their own event and then close. Plain "close" raises one
    // event and leaves the earlier refusal standing.
    EXPECT_THAT(heard,
                ElementsAre("refuse refused", "close refused", "close refused", "agree allowed", "close allowed"));
}

TEST_F(PrivacyTest, AnOpenPanelKeepsItsButtonsAndShowsTheLastPageAskedFor) {
    Screen::Set({.safeArea = {{0, 0}, {1080, 1830}}});
    IPrivacy& privacy = LaunchWithPrivacy();
    privacy.OpenPrivacyWeb(PrivacyAgreementType::TermsOfService);
    privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy);
    RunFor(0.2s);
    // The first request, for the terms, fixed the buttons to "close". The second changes the page
    // alone.
    EXPECT_THAT(test::ButtonNames(), ElementsAre("close"));
    EXPECT_TRUE(test::CanRead("Privacy Policy"));
    // The margin is the strip left above the safe area, whose upper edge is at 1830.
    EXPECT_EQ(Journal("web_panel", "open").at(0)["margin_top"], 90);

    EXPECT_FALSE(test::CanRead("Version 1"));
    // The version is further down the page and has to be scrolled into view. The two seconds after
    // letting go give the movement time to run out.
    test::PressAndSlide({540, 300}, {540, 1600});
    test::LetGo();
    RunFor(2s);
    EXPECT_TRUE(test::CanRead("Version 1"));

    ChangeDevice(R"({"online": false})");
    privacy.OpenPrivacyWeb(PrivacyAgreementType::TermsOfService);
    RunFor(0.2s);
    EXPECT_TRUE(test::CanRead("Page not available"));

    privacy.OpenPrivacyWeb(PrivacyAgreementType::TermsOfService);
    privacy.ReleasePrivacyWeb();
    // A second release must do nothing, and a page asked for just before the first must not turn
    // up later.
    privacy.ReleasePrivacyWeb();
    RunFor(0.2s);
    EXPECT_THAT(test::VisibleTexts(), IsEmpty());
}

TEST_F(PrivacyTest, AnAnswerFromAnotherThreadIsTakenOnTheMainOne) {
    struct Panels final : platform::IWebPanels {
        std::unique_ptr<platform::IWebPanel> Open(platform::WebPanelStyle, int, int, Callback callback) override {
            // The callback runs on another thread and has finished before Open returns, so the
            // answer arrives before the caller has a panel. Open then returns null, which the
            // caller has to cope with.
            std::thread(callback, platform::WebPanelAction::Reject).join();
            return nullptr;
        }
    };
    platform::Provide<platform::IWebPanels>(std::make_shared<Panels>());
    IPrivacy& privacy = LaunchWithPrivacy();
    privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy);
    // The answer is waiting at this point; it takes effect when the main thread runs its frames.
    EXPECT_FALSE(privacy.PrivacyIsRefused());
    test::RunFrames();
    EXPECT_TRUE(privacy.PrivacyIsRefused());
}

}  // namespace
}  // namespace vialto::nimbra
