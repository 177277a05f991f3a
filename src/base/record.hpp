// Records to and from JSON, driven by one field list:
//
//     struct Reward {
//         int coins = 0;                            // a missing or null field keeps its default
//         std::optional<std::vector<int>> skins;    // absent is not empty, and isn't written
//         void BeforeSave();                        // optional; runs on a copy
//         void AfterLoad();                         // optional
//         static constexpr FieldName kFieldNames[] = {{"coins", "int"}};  // optional; for keys that C++ forbids
//     };
//     BOOST_DESCRIBE_STRUCT(Reward, (), (coins, skins))
//
// Fields are numbers, text, enumerations (written as numbers; described ones are also read by name), records,
// optionals, shared pointers, lists, sets, maps, `Json`, `Vec2` ([x, y]), `Color` ("#RRGGBB") and durations (a count of
// their own unit). Unknown keys are ignored.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "base/color.hpp"
#include "base/enum_names.hpp"
#include "base/geometry.hpp"
#include "base/json.hpp"

namespace vialto {

template <class T>
concept DescribedRecord = boost::describe::has_describe_members<std::remove_cv_t<T>>::value;

/// Gives a member another name outside the program.
struct FieldName {
    std::string_view member;
    std::string_view key;
};

/// Calls `visit(std::string_view key, auto& value)` for each field of `record`, inherited ones first.
template <DescribedRecord T, class Visit>
void ForEachField(T& record, Visit&& visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<std::remove_cv_t<T>, mod_any_access | mod_inherited>>([&](auto field) {
        std::string_view key = field.name;
        if constexpr (requires { T::kFieldNames; }) {
            for (const FieldName& name : T::kFieldNames) {
                if (name.member == field.name) key = name.key;
            }
        }
        visit(key, record.*field.pointer);
    });
}

template <class T>
Json ToJson(const T& value);

/// Overwrites what `json` gives and leaves the rest. Throws `JsonError`, naming the field, for a value of a wrong kind
/// or out of range.
template <class T>
void ReadJson(const Json& json, T& value);

template <class T>
T FromJson(const Json& json) {
    T value{};
    ReadJson(json, value);
    return value;
}

template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
    return DumpJson(ToJson(value), indent);
}

template <class T>
T FromJsonText(std::string_view text) {
    return FromJson<T>(ParseJson(text));
}

namespace detail {

template <class T, template <class...> class Template>
constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
constexpr bool kIsA<Template<Args...>, Template> = true;

template <class T>
concept Nullable = kIsA<T, std::optional> || kIsA<T, std::shared_ptr>;
template <class T>
concept Map = requires { typename T::mapped_type; };

void ExpectKind(bool matches, std::string_view expected, const Json& json);
[[noreturn]] void ThrowInField(std::string_view key, const JsonError& error);
int64_t ReadInteger(const Json& json, int64_t min, int64_t max);
double ReadNumber(const Json& json);
Color ReadColor(const Json& json);
Vec2 ReadVec2(const Json& json);
/// The double with the same shortest text, so that 0.1f is written as 0.1.
double Widen(float value);

template <class T>
Json FieldsToJson(const T& record) {
    Json json = Json::object();
    ForEachField(record, [&]<class Field>(std::string_view key, const Field& field) {
        if constexpr (Nullable<Field>) {
            if (!field) return;
        }
        json[std::string(key)] = vialto::ToJson(field);
    });
    return json;
}

template <class T>
void ReadFields(const Json& json, T& record) {
    ExpectKind(json.is_object(), "an object", json);
    ForEachField(record, [&](std::string_view key, auto& field) {
        const auto found = json.find(std::string(key));
        if (found == json.end()) return;
        try {
            vialto::ReadJson(*found, field);
        } catch (const JsonError& error) {
            ThrowInField(key, error);
        }
    });
    if constexpr (requires { record.AfterLoad(); }) record.AfterLoad();
}

template <class T>
void ReadMap(const Json& json, T& map) {
    using Key = typename T::key_type;
    ExpectKind(json.is_object(), "an object", json);
    map.clear();
    for (auto entry = json.begin(); entry != json.end(); ++entry) {
        if constexpr (std::is_same_v<Key, std::string>) {
            vialto::ReadJson(entry.value(), map[entry.key()]);
        } else {
            vialto::ReadJson(entry.value(), map[vialto::FromJsonText<Key>(entry.key())]);
        }
    }
}

}  // namespace detail

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return detail::Widen(value);
    } else if constexpr (std::is_same_v<T, Json> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::is_same_v<T, Color>) {
        return value.ToHex();
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({detail::Widen(value.x), detail::Widen(value.y)});
    } else if constexpr (detail::kIsA<T, std::chrono::duration>) {
        return value.count();
    } else if constexpr (detail::Nullable<T>) {
        return value ? vialto::ToJson(*value) : Json();
    } else if constexpr (requires(T copy) { copy.BeforeSave(); }) {
        T copy = value;
        copy.BeforeSave();
        return detail::FieldsToJson(copy);
    } else if constexpr (DescribedRecord<T>) {
        return detail::FieldsToJson(value);
    } else if constexpr (detail::Map<T>) {
        Json json = Json::object();
        for (const auto& [key, item] : value) {
            const Json name = vialto::ToJson(key);
            json[name.is_string() ? name.get<std::string>() : DumpJson(name)] = vialto::ToJson(item);
        }
        return json;
    } else {
        static_assert(std::ranges::range<T>, "This type needs a field list.");
        Json json = Json::array();
        for (const auto& item : value) json.push_back(vialto::ToJson<std::ranges::range_value_t<T>>(item));
        return json;
    }
}

template <class T>
void ReadJson(const Json& json, T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        value = json;
    } else if (json.is_null()) {
        if constexpr (detail::Nullable<T>) value.reset();
    } else if constexpr (std::is_same_v<T, bool>) {
        detail::ExpectKind(json.is_boolean(), "true or false", json);
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto kMax = std::min<uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<int64_t>::max());
        value = static_cast<T>(detail::ReadInteger(json, std::numeric_limits<T>::min(), kMax));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(detail::ReadNumber(json));
    } else if constexpr (std::is_same_v<T, std::string>) {
        detail::ExpectKind(json.is_string(), "text", json);
        value = json.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        std::optional<T> named;
        if constexpr (DescribedEnum<T>) {
            if (json.is_string()) named = ParseEnum<T>(json.get<std::string>());
        }
        value = named ? *named : static_cast<T>(vialto::FromJson<std::underlying_type_t<T>>(json));
    } else if constexpr (std::is_same_v<T, Color>) {
        value = detail::ReadColor(json);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        value = detail::ReadVec2(json);
    } else if constexpr (detail::kIsA<T, std::chrono::duration>) {
        value = T(vialto::FromJson<typename T::rep>(json));
    } else if constexpr (detail::kIsA<T, std::optional>) {
        value = vialto::FromJson<typename T::value_type>(json);
    } else if constexpr (detail::kIsA<T, std::shared_ptr>) {
        auto made = std::make_shared<std::remove_const_t<typename T::element_type>>();
        vialto::ReadJson(json, *made);
        value = std::move(made);
    } else if constexpr (DescribedRecord<T>) {
        detail::ReadFields(json, value);
    } else if constexpr (detail::Map<T>) {
        detail::ReadMap(json, value);
    } else {
        detail::ExpectKind(json.is_array(), "a list", json);
        value.clear();
        for (const Json& item : json) value.insert(value.end(), vialto::FromJson<typename T::value_type>(item));
    }
}

}  // namespace vialto
