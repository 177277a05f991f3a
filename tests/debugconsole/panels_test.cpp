/*
 * Drives the console's log, archive, vibration and experiment panels as a player does: open a
 * panel, press, type or choose by element name, then read the texts on the screen. Effects beyond
 * the screen are checked in the clipboard, the journal, the data folder and ExperimentClient. What
 * both log panels have in common is written once and run for each of them. The experiment tests
 * share a fixture that sets up one local experiment and boots the modules, and they call it before
 * or after opening the panel, depending on what the panel should find.
 */
#include "debugconsole/console_fixture.hpp"
#include "debugconsole/legacy/panels/console_panel_legacy.hpp"
#include "debugconsole/legacy/panels/experiment_panel.hpp"
#include "debugconsole/models/archive_reader.hpp"
#include "debugconsole/retained/panels/archive_debug_injector.hpp"
#include "debugconsole/retained/panels/console_panel.hpp"
#include "debugconsole/retained/panels/experiment_ui_panel.hpp"
#include "debugconsole/retained/panels/vibration_panel.hpp"
#include "framework/archive/data_client.hpp"
#include "framework/experiment/experiment_client.hpp"
#include "framework/experiment/experiment_module.hpp"
#include "framework/remoteconfig/remote_config_module.hpp"
#include "framework/vibrate/vibration_module.hpp"
#include "platform/clipboard.hpp"
#include "platform/services.hpp"
#include "support/recorded_analysis.hpp"

namespace vialto::console {
namespace {

using namespace nimbra;
using testing::HasSubstr;

using console::LogLevel;

// Tag, time and stack are fixed, so a row's whole text can be predicted and the number of "Tag:"
// on the screen is the number of rows shown.
void PushLine(LogLevel level, std::string message) {
    LogCache::PushLog({level, "Tag", "09:15:02.481", std::move(message), "the stack"});
}

std::string Clipboard() {
    return platform::Get<platform::IClipboard>().GetText();
}

// The fixture doesn't use Panel itself; the tests hand it to Open as TypeParam. As the base class
// depends on the template, inherited members need "this->".
template <class Panel>
class LogPanel : public ConsoleTest {};
using LogPanels = testing::Types<ConsolePanel, ConsolePanelLegacy>;
TYPED_TEST_SUITE(LogPanel, LogPanels);

TYPED_TEST(LogPanel, FiltersByTextAndPatternAndTellsOfABadPattern) {
    this->template Open<TypeParam>();
    PushLine(LogLevel::Info, "abc");
    PushLine(LogLevel::Error, "a.c(");
    // As plain text this finds only "a.c("; once log_regex is pressed, the dot matches the b of
    // "abc" too.
    this->Type("log_search", "a.c");
    EXPECT_EQ(this->Shown("Tag:"), 1);
    this->Press("log_regex");
    EXPECT_TRUE(CanRead("[09:15:02.481]【信息】 Tag:abc"));

    this->Press("log_search");
    this->PressKey(Key::End);
    // The open bracket makes the pattern invalid. The panel says so and falls back on plain text,
    // which still finds the one row that holds it.
    this->Type("log_search", "(");
    EXPECT_EQ(this->Shown("正则表达式无效"), 1);
    EXPECT_EQ(this->Shown("Tag:"), 1);
    this->PressKey(Key::Backspace);
    EXPECT_EQ(this->Shown("正则表达式无效"), 0);

    this->Press("log_clear");
    this->Press("log_capture");
    // Capture is off by now, and the frames give the panel time to show the line if it had been
    // taken in.
    PushLine(LogLevel::Info, "abc");
    RunFrames(3);
    EXPECT_EQ(this->Shown("Tag:"), 0);
}

TYPED_TEST(LogPanel, FollowsTheEndOfTenThousandLinesOnlyWhenAsked) {
    this->template Open<TypeParam>();
    for (int line = 0; line < 10'000; ++line) PushLine(LogLevel::Debug, fmt::format("line {}.", line));
    RunFrames(3);
    EXPECT_EQ(this->Shown("line 0."), 1);
    // Ten thousand lines must not mean ten thousand rows: the whole scene stays under 300
    // components.
    EXPECT_LT(SceneObject::Root().GetAllInChildren<Component>().size(), 300u);

    this->Press("log_lock");
    // With the lock on, a new line moves the view from the start of the list to its end.
    PushLine(LogLevel::Debug, "the newest");
    RunFrames(3);
    EXPECT_EQ(this->Shown("line 9999."), 1);
    EXPECT_EQ(this->Shown("the newest"), 1);

    this->Type("log_search", "line 12.");
    EXPECT_EQ(this->Shown("Tag:"), 1);
}

using Panels = ConsoleTest;

TEST_F(Panels, TheLogShowsOneLevelAndCopiesAllOfTheSelectedLine) {
    Open<ConsolePanel>();
    const std::string message(500, 'w');
    PushLine(LogLevel::Warning, message);
    PushLine(LogLevel::Error, "error");
    Choose("log_level", "Warning");
    EXPECT_EQ(Shown("Tag:"), 1);
    // The row shows the 500 letters cut short, while the copy below has all of them.
    EXPECT_EQ(Shown("w…"), 1);

    Press("log_row");
    Press("log_detail");
    EXPECT_EQ(Clipboard(), message + "\nthe stack");
}

TEST_F(Panels, TheLegacyLogHidesALevelAndSelectsByKeyboard) {
    Open<ConsolePanelLegacy>();
    PushLine(LogLevel::Warning, "hidden");
    for (const char* message : {"one", "two", "three"}) PushLine(LogLevel::Info, message);
    Press("log_Warning");
    EXPECT_EQ(Shown("hidden"), 0);
    // Hiding a level takes its tick away but not its count.
    EXPECT_TRUE(CanRead("  Warning[1]") && CanRead("✔Info[3]"));

    Press("log_list");
    EXPECT_TRUE(CanRead("two"));
    // Down moves the selection on to "three", which is what gets copied. This panel puts an empty
    // line between message and stack, ConsolePanel doesn't.
    PressKey(Key::Down);
    Press("log_detail");
    EXPECT_EQ(Clipboard(), "three\n\nthe stack");
}

TEST_F(Panels, ArchivesAreShownWithoutChangingAFile) {
    // Each file is one case: a backup beside its original, a whole record followed by nine bytes
    // of the next, a file one byte over the limit, two readable objects, two with endings that
    // aren't listed, and JSON that breaks off at a byte that is not UTF-8.
    const std::map<std::string, std::string> files{
        {"Preferences/a.prefs", DataClient::ToBytes("coins", 1)},
        {"Preferences/a.tmp", DataClient::ToBytes("coins", 2)},
        {"Preferences/cut.prefs", DataClient::ToBytes("kept", true) + DataClient::ToBytes("lost", 1).substr(0, 9)},
        {"Preferences/huge.prefs", std::string(DataClient::kMaxFileSize + 1, '\0')},
        {"ObjectFiles/a.json", "[1]"},
        {"ObjectFiles/a.txt", "plain"},
        {"ObjectFiles/a.json.tmp", "backup"},
        {"ObjectFiles/b.bin", "binary"},
        {"ObjectFiles/cut.json", "{\"a\": \xFF"},
    };
    for (const auto& [name, bytes] : files) Files::WriteAtomically(DataFolder() / name, bytes);

    Open<ArchiveDebugInjector>();
    EXPECT_TRUE(CanRead("coins = 2")) << "the backup is what the next launch will load";
    Choose("preference_file", "cut");
    // Records before the damage are still shown, together with the notice.
    EXPECT_TRUE(CanRead("kept = True") && Shown("文件已损坏"));
    Choose("preference_file", "huge");
    EXPECT_TRUE(Shown("无法读取文件") && !Shown(" = "));

    Press("对象存储");
    EXPECT_TRUE(CanRead("[1]"));
    Choose("object_file", "a.txt");
    EXPECT_TRUE(CanRead("plain"));
    Choose("object_file", "cut");
    EXPECT_TRUE(Shown("文件已损坏"));
    // The three are a.json, a.txt and cut.json.
    EXPECT_EQ(ArchiveReader::GetSupportObjectFiles().size(), 3u);

    // Compared inside EXPECT_TRUE, so a failure prints the file's name and not its bytes.
    for (const auto& [name, bytes] : files) EXPECT_TRUE(Files::ReadIfExists(DataFolder() / name) == bytes) << name;
}

TEST_F(Panels, OfAnOversizedObjectOnlyTheStartIsRead) {
    const Path file = DataFolder() / "ObjectFiles/long.txt";
    Files::WriteAtomically(file, std::string(100'000, 'x'));
    // The start of the text comes back along with the problem. A file that is missing is reported
    // the same way, not thrown.
    const auto [text, problem] = ArchiveReader::ReadObject(file);
    EXPECT_EQ(text.size(), ArchiveReader::kMostShownUnits);
    EXPECT_THAT(problem, HasSubstr("文件过大"));
    EXPECT_THAT(ArchiveReader::ReadObject(DataFolder() / "gone.txt").problem, HasSubstr("无法读取文件"));
}

TEST_F(Panels, AVibrationIsPlayedOnlyFromFieldsThatMakeSense) {
    Boot<VibrationModule>();
    Open<VibrationPanel>();
    // Booting and opening may already have written to the journal, so the refused attempts are
    // measured against this count.
    const size_t queries = Journal("vibrator").size();
    EXPECT_FALSE(CanPress("vibration_timings"));

    Choose("vibration_type", "WaveForm");
    Type("vibration_repeat", "x");
    Press("vibrate");
    EXPECT_TRUE(Shown("请输入有效的数字"));
    Press("vibration_repeat");
    PressKey(Key::Backspace);
    Press("vibrate");
    // Gives the dialog time to come in before it is read and dismissed.
    RunFor(1s);
    EXPECT_TRUE(Shown("解析振动强度失败"));
    Press("确定");
    EXPECT_EQ(Journal("vibrator").size(), queries);

    // An amplitude that is no number becomes 0 instead of being dropped, so the three amplitudes
    // still line up with the three timings.
    Type("vibration_amplitudes", "100,x,200");
    Type("vibration_timings", "10, 20, 30");
    Press("vibrate");
    const Json played = Journal("vibrator").back();
    EXPECT_EQ(played.at("amplitudes"), Json({100, 0, 200}));
    EXPECT_EQ(played.at("timings"), Json({10, 20, 30}));
}

class Experiments : public ConsoleTest {
protected:
    /// The player draws A, the only group with a weight.
    void Start() {
        auto& settings = ExperimentSettings::LoadSettings();
        settings.LocalExperiments = {{{{12, "ads"}, {1, 0}, ExperimentObject::All, GroupConflictStrategy::RegroupAll}}};
        GameContext::Register<test::RecordedAnalysis>().profile = UserProfile::GetDefault();
        Boot<RemoteConfigModule, ExperimentModule>();
        RunFor(5s);
    }

    static void Force(const std::string& group) {
        Choose("exp_choice", group);
        Press("exp_force");
        RunFor(1s);
    }
};

TEST_F(Experiments, ThePanelWaitsForThePackageAndRefusesGroupsThatDontExist) {
    Open<ExperimentUIPanel>();
    EXPECT_TRUE(CanRead("分组实验还未初始化成功..."));
    Start();
    // The panel was opened before the modules booted and catches up without being opened again.
    EXPECT_TRUE(CanRead("A【总分组数:2】"));

    // "Invalidate" can be chosen but is no group to play in, and "C" lies beyond the two groups
    // there are. Each error has to be dismissed before the next try.
    for (const char* group : {"Invalidate", "C"}) {
        Force(group);
        EXPECT_TRUE(Shown("错误!")) << group;
        Press("确定");
    }
    Press("exp_delete");
    EXPECT_TRUE(CanRead("当前分组实验为空..."));
}

TEST_F(Experiments, ForcingIsNoSuccessWhileADistributedGroupWins) {
    // The distribution travels as a JSON text inside the remote config, hence the DumpJson within
    // a DumpJson.
    const Json distribution{{"configs", {{{"experimentName", "ads"}, {"enable", true}, {"distributeGroup", 1}}}}};
    ChangeDevice(DumpJson({{"remote_config", {{"experiments_distribution", DumpJson(distribution)}}}}));
    Start();
    Open<ExperimentUIPanel>();
    Force("B");
    EXPECT_TRUE(Shown("目前将无法生效") && !Shown("切换分组成功！"));
    EXPECT_EQ(ExperimentClient::WhichGroup("ads"), ExperimentGroup::A);
}

TEST_F(Experiments, ARemoteExperimentShowsTheArgumentsOfTheGroupItIsForcedInto) {
    using enum ExperimentGroup;
    // The device's "k" is 2, the argument of B, so the player starts in B. Forcing without
    // choosing takes A, and the details change to k=1.
    ExperimentSettings::LoadSettings().RemoteExperiments = {{{40, "pace"}, {{A, {{"k", "1"}}}, {B, {{"k", "2"}}}}}};
    ChangeDevice(R"({"remote_config": {"k": "2"}})");
    Start();
    // Leaves "pace" as the experiment that the panel shows.
    ExperimentClient::CloseExperiment("ads");
    Open<ExperimentUIPanel>();
    const auto dismiss = [](const std::string& text) {
        RunFor(1s);
        EXPECT_TRUE(Shown(text)) << text;
        Press("确定");
    };
    Press("extra_btn");
    dismiss("配置详情为:k=2");
    Press("exp_force");
    dismiss("切换分组成功！");
    Press("extra_btn");
    dismiss("配置详情为:k=1");
    Press("switchBtn");
    dismiss("操作成功！");
    // After switchBtn the forced A no longer holds, and the remote config's B is back.
    EXPECT_EQ(ExperimentClient::WhichGroup("pace"), B);
}

TEST_F(Experiments, TheLegacyPanelForcesAGroupAndAsksBeforeDeleting) {
    Start();
    Open<ExperimentPanel>();
    Press("exp_group_B");
    EXPECT_TRUE(CanRead("当前分组:B【分组数：2】【来源:ForceGroup】"));

    // The check at the top of the second round shows that cancelling kept the group; only the
    // second answer deletes.
    for (const char* answer : {"取消", "继续"}) {
        EXPECT_EQ(ExperimentClient::WhichGroup("ads"), ExperimentGroup::B);
        Press("exp_delete");
        RunFor(1s);
        Press(answer);
        EXPECT_FALSE(Shown("是否继续"));
    }
    EXPECT_TRUE(CanRead("分组实验为空..."));
}

}  // namespace
}  // namespace vialto::console
