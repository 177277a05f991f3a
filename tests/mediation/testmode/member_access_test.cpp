/*
 * Checks access to types, fields, properties and methods by name at run time. Types are registered
 * under a group and a name, after which handlers find their members and pass values as std::any.
 * Registrations go into a registry shared by the process, so a check that expects a type to be
 * unknown has to run before the type is registered.
 */
#include "mediation/testmode/member_access.hpp"

#include <gmock/gmock.h>

#include "mediation/config/ad_config.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// Takes up the first bytes of a type that derives from it, so the next base lies at an offset and
// a pointer to the whole object must be adjusted to reach it.
struct Padding {
    double before = 0;
};

/// Its base is not at its start.
struct TaggedUnit : Padding, PlatformMedium {
    int tag = 0;
};
// The base list is left empty, so PlatformMedium becomes known as a base only through the second
// argument of Register.
BOOST_DESCRIBE_STRUCT(TaggedUnit, (), (tag))

TEST(MemberAccess, FieldsAreFoundOnTheTypeAndThenOnItsBases) {
    const TypeInfo& type = TypeHandler::Register<TaggedUnit, PlatformMedium>("Tests", "TaggedUnit");
    // An empty group matches any group, while a wrong one finds nothing.
    EXPECT_EQ(TypeHandler::FindClass("", "TaggedUnit"), &type);
    EXPECT_EQ(TypeHandler::FindClass("Admux", "TaggedUnit"), nullptr);

    TaggedUnit unit;
    unit.tag = 4;
    // A std::any gives back only the exact type it holds, so the value must be a std::string and
    // not a literal.
    FieldHandler.SetInstanceValue(unit, "placement_id", std::string("u"));
    EXPECT_EQ(unit.placement_id, "u");
    EXPECT_EQ(std::any_cast<int>(FieldHandler.GetInstanceValue(unit, "tag")), 4);

    // A double is not converted for an int field.
    EXPECT_THROW(FieldHandler.SetInstanceValue(unit, "tag", 1.5), std::bad_any_cast);
    // The search for a static field ends at the last base, and the message names that base and not
    // the type asked for.
    EXPECT_THAT([&] { FieldHandler.GetStaticValue(type, "tag"); },
                ThrowsMessage<std::out_of_range>(StrEq("Field Admux.PlatformMedium.tag not found")));
}

TEST(MemberAccess, TheFirstMethodThatTakesAllValuesIsCalled) {
    TypeInfo& type = TypeHandler::Register<Padding>("Tests", "Maths");
    const auto number = [](const std::any& value) { return std::any_cast<int>(value); };
    // The overloads are tried in this order. The first returns -1 as a mark that it was chosen;
    // the second multiplies and has a default of 2 for "by".
    type.methods = {
        {"Scale", true, {{"text", typeid(std::string)}}, [](void*, const auto&) { return std::any(-1); }},
        {"Scale",
         true,
         {{"value", typeid(int)}, {"by", typeid(int), 2}},
         [number](void*, const auto& values) { return std::any(number(values[0]) * number(values[1])); }},
    };
    const auto scale = [&](const MethodHandler::Arguments& values, const MethodHandler::NamedArguments& named = {}) {
        return number(MethodHandler::InvokeStaticMethod(type, "Scale", values, named));
    };
    EXPECT_EQ(scale({5}), 10);
    EXPECT_EQ(scale({5}, {{"by", 3}}), 15);
    // An empty value is accepted for the string parameter, so the first overload wins.
    EXPECT_EQ(scale({std::any()}), -1);

    // The 4 already fills "by", which leaves no place for the named value.
    EXPECT_THAT([&] { scale({5, 4}, {{"by", 3}}); },
                ThrowsMessage<std::out_of_range>(StrEq("Method Maths.Scale not found")));
    // A name does not stand in for a parameter that has no default.
    EXPECT_THROW(scale({}, {{"value", 5}}), std::out_of_range);
    // A named value of the wrong type means no match, so the error is out_of_range and not a
    // failed cast.
    EXPECT_THROW(scale({5}, {{"by", 1.5}}), std::out_of_range);
    EXPECT_THROW(scale({1, 2, 3}), std::out_of_range);
}

TEST(MemberAccess, OnlyBuildToolingCanSayThatABuildIsRunning) {
    // Must come before the registration, since the answer depends on whether that type is known.
    EXPECT_FALSE(Utils2::IsBuildingPlayer());
    TypeHandler::Register<Padding>("Editor", "Editor.PlayerBuild").properties = {
        {.name = "IsRunning", .isStatic = true, .get = [](void*) { return std::any(true); }}};
    EXPECT_TRUE(Utils2::IsBuildingPlayer());
}

}  // namespace
}  // namespace vialto::admux
