/*
 * Saves described structs as JSON and loads them back, covering inherited fields, renamed ones,
 * optionals, maps and the hooks around saving and loading. The Reward and Look samples exist to
 * bring these cases together, and a table of bad texts pins down what the errors say.
 */
#include "base/record.hpp"

#include <gmock/gmock.h>

#include "base/clock.hpp"

namespace vialto::test {
namespace {

BOOST_DEFINE_ENUM_CLASS(Kind, Coin, Skin)

struct Named {
    std::string name = "none";
};
BOOST_DESCRIBE_STRUCT(Named, (), (name))

struct Reward : Named {
    Kind kind = Kind::Coin;
    float rate = 0.1f;
    int code = 0;
    std::optional<std::vector<int>> levels;
    OrderedMap<int, Named> byId;
    // Left out of the description below, so it never appears in the JSON and counts only the calls
    // of AfterLoad.
    int loads = 0;

    // The standard headers define `errno` as a macro, so the field needs another name in C++ than
    // in the JSON.
    static constexpr FieldName kFieldNames[] = {{"code", "errno"}};
    void BeforeSave() { name += "!"; }
    void AfterLoad() { ++loads; }
};
BOOST_DESCRIBE_STRUCT(Reward, (Named), (kind, rate, code, levels, byId))

struct Look {
    Vec2 at{0, 0};
    Color tint;
    Seconds time{};
};
BOOST_DESCRIBE_STRUCT(Look, (), (at, tint, time))

TEST(Record, WritesFieldsInOrderAndReadsThemBack) {
    EXPECT_EQ(ToJsonText(Reward()), R"({"name":"none!","kind":0,"rate":0.1,"errno":0,"byId":{}})");

    // A null leaves the rate at its default, an enum is read by name but written as a number, the
    // unknown "new" is skipped, and the map keeps 9 before 2.
    const auto reward =
        FromJsonText<Reward>(R"({"kind":"Skin","rate":null,"errno":7,"levels":[],"byId":{"9":{},"2":{}},"new":1})");
    EXPECT_EQ(reward.loads, 1);
    EXPECT_EQ(ToJsonText(reward), R"({"name":"none!","kind":1,"rate":0.1,"errno":7,"levels":[],)"
                                  R"("byId":{"9":{"name":"none"},"2":{"name":"none"}}})");

    constexpr std::string_view kLook = R"({"at":[1.5,-2.0],"tint":"#FF8C1A80","time":0.25})";
    EXPECT_EQ(ToJsonText(FromJsonText<Look>(kLook)), kLook);
}

TEST(Record, RefusesBadInputAndSaysWhere) {
    // 3000000000 is above 2147483647, the largest int. Nested errors name the fields on the way
    // down, but not the map's key.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"errno":"7"})", "errno: expected a number"},
        {R"({"errno":3000000000})", "errno: 3000000000 is out of range"},
        {R"({"errno":1e300})", "out of range"},
        {R"({"byId":{"1":{"name":4}}})", "byId: name: expected text"},
        {"[]", "expected an object"},
        {"{\n\"name\"", "line 2"},
        {std::string(100000, '['), "too deeply"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { FromJsonText<Reward>(text); },
                    testing::ThrowsMessage<JsonError>(testing::HasSubstr(message)));
    }
}

}  // namespace
}  // namespace vialto::test
