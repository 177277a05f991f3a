/*
 * Covers the rules for names and values, the checks on the settings and the parsing of query
 * strings. The naming rules are tried directly from a table, then through the module, where the
 * kind of package decides whether a broken rule counts: a debug package enforces them and a store
 * package sends what it gets.
 */
#include "framework/analysis/analysis_fixture.hpp"
#include "framework/analysis/event_utility.hpp"
#include "framework/analysis/http_utils.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using testing::Contains;
using RulesTest = AnalysisFixture;

// An empty message means that the name is accepted. A name may break several rules, as 41 digits
// break both the length and the first letter, and then the length is reported.
TEST(EventUtilityTest, TheFirstBrokenRuleGivesTheMessage) {
    const struct {
        void (*check)(std::string_view);
        std::string name, message;
    } cases[] = {
        {EventUtility::CheckEventName, std::string(40, 'a'), ""},
        {EventUtility::CheckEventName, " ", "统计事件 eventName 不可为空"},
        {EventUtility::CheckEventName, std::string(41, '1'),
         "统计事件 eventName 长度必须为[1, 40]范围内：" + std::string(41, '1')},
        {EventUtility::CheckEventName, "1up", "统计事件 eventName 必须以字母开头，只能是字母数字下划线组合：1up"},
        {EventUtility::CheckEventName, "firebase_campaign",
         "firebase_ 为统计事件 eventName 保留前缀，不可以其开头：firebase_campaign"},
        {EventUtility::CheckEventName, "first_open", "first_open 为统计事件 eventName 保留字，不可作为事件名使用"},
        {EventUtility::CheckEventParameterKey, "user_id", ""},
        {EventUtility::CheckEventParameterKey, "a-b",
         "统计事件 EventParameter.Key 必须以字母开头，只能是字母数字下划线组合：a-b"},
        {EventUtility::CheckUserPropertyKey, std::string(24, 'a'), ""},
        {EventUtility::CheckUserPropertyKey, std::string(25, 'a'),
         "用户属性 UserProperty.Key 长度必须为[1, 24]范围内：" + std::string(25, 'a')},
        {EventUtility::CheckUserPropertyKey, "user_id",
         "user_id 为用户属性 UserProperty.Key 保留字，不可作为属性名使用"},
    };
    for (const auto& [check, name, message] : cases) {
        if (message.empty()) {
            EXPECT_NO_THROW(check(name)) << name;
        } else {
            EXPECT_THAT([&] { check(name); }, ThrowsMessage<std::invalid_argument>(
                                                  StrEq("<color=#FF0000>!!!此异常必须处理!!!</color>：" + message)));
        }
    }
}

TEST_F(RulesTest, ADebugPackageThrowsAtABadEventAndLogsABadProperty) {
    StartPhone("{}", test::Package::Debug);
    std::string hundredUnits;
    // Each emoji takes two UTF-16 units, so 50 of them make exactly 100, the longest text allowed.
    // The "x" added below makes 101.
    for (int i = 0; i < 50; ++i) hundredUnits += "😀";
    LaunchAndSettle().SendEvent("fits", {{"text", hundredUnits}});
    EXPECT_THROW(_module->SendEvent("too_long", {{"text", hundredUnits + "x"}}), std::invalid_argument);
    EXPECT_THAT(Sent("firebase"), ElementsAre("fits"));

    // A bad property does not throw to the caller as a bad event does. It is reported at a
    // boundary and never reaches Firebase.
    test::ExpectBoundaryExceptions(1);
    _module->SetUserProperty("long", hundredUnits + "x");
    EXPECT_THAT(test::FieldOf(Journal("firebase", "property"), "name"), Not(Contains("long")));
}

TEST_F(RulesTest, AStorePackageSendsWhateverItIsGiven) {
    // Breaks three rules at once: a reserved name, a key that starts with a digit and a value of
    // 101 units.
    LaunchAndSettle().SendEvent("first_open", {{"1", std::string(101, 'x')}});
    EXPECT_THAT(Sent("firebase"), ElementsAre("first_open"));
}

TEST_F(RulesTest, SettingsAreCheckedAndShowNoSecret) {
    StartPhone(R"({"facebook": {"client_token": "sesame1"}})");
    AnalysisSetting& settings = AnalysisSetting::LoadSettings();
    settings.AdjustSetting.AppToken = "sesame2";
    EXPECT_FALSE(settings.IsValid());
    settings.AppsFlyerSetting.DevKey = "sesame3";
    EXPECT_TRUE(settings.IsValid());

    std::string shown = settings.ToString();
    // The three secrets share the beginning "sesame", so one search finds any of them in the texts
    // shown.
    for (const SettingField& field : settings.Fields()) shown += field.text;
    EXPECT_THAT(shown, AllOf(HasSubstr("Facebook AppId: 100000000000001,"), Not(HasSubstr("sesame"))));

    ChangeDevice(R"({"facebook": {"app_id": "0"}})");
    EXPECT_FALSE(settings.IsValid());
}

TEST(HttpUtilsTest, TheTwoQueryParsersDiffer) {
    constexpr char kQuery[] = "?a=1+%2B&b&c=x=y&a=2";
    // This parser decodes %2B but leaves a plus as it is, giving "1++", and drops "c=x=y"
    // altogether.
    EXPECT_THAT(HttpUtils::ParseQueryImpl(kQuery), ElementsAre(Pair("a", "1++"), Pair("b", ""), Pair("a", "2")));
    // This one turns a plus into a space, files a bare "b" as a value under an empty key and
    // splits at the first equals sign. Both keep repeated keys in order.
    EXPECT_THAT(HttpUtils::ParseQueryString(kQuery),
                ElementsAre(Pair("a", "1 +"), Pair("", "b"), Pair("c", "x=y"), Pair("a", "2")));
}

}  // namespace
}  // namespace vialto::nimbra
