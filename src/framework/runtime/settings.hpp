// The bases of settings types. A settings type is a record with a field list:
//
//     struct ShopSetting final : PackageModuleSettings<ShopSetting> {
//         std::string ApiKey;
//         static constexpr std::string_view kSecretFields[] = {"ApiKey"};  // optional; these are shown masked
//     };
//     BOOST_DESCRIBE_STRUCT(ShopSetting, (PackageModuleSettings<ShopSetting>), (ApiKey))
//
// Its shipped values are in app/shipped_settings.cpp.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "base/record.hpp"
#include "base/text.hpp"
#include "framework/logging/log_level.hpp"
#include "framework/runtime/setting_store.hpp"

namespace vialto::nimbra {

/// The fields of any described record as text, with secrets masked at every depth.
template <DescribedRecord T>
std::vector<SettingField> SettingFieldsOf(const T& record);

namespace settings_text {

template <class T>
std::string Of(const T& value) {
    if constexpr (requires { ToText(value); }) {
        return ToText(value);
    } else if constexpr (requires { *value; }) {
        return value ? Of(*value) : "null";
    } else {
        std::vector<std::string> parts;
        if constexpr (DescribedRecord<T>) {
            for (const SettingField& field : SettingFieldsOf(value)) parts.push_back(field.name + ": " + field.text);
            return "{" + Join(parts, ", ") + "}";
        } else {
            for (const auto& item : value) parts.push_back(Of(item));
            return "[" + Join(parts, ", ") + "]";
        }
    }
}

std::string OfModuleSwitches(bool autoInit, bool enable, LogLevel level, bool debug);

}  // namespace settings_text

template <DescribedRecord T>
std::vector<SettingField> SettingFieldsOf(const T& record) {
    std::vector<SettingField> fields;
    ForEachField(record, [&](std::string_view name, const auto& value) {
        std::string text = settings_text::Of(value);
        if constexpr (requires { T::kSecretFields; }) {
            if (std::ranges::count(T::kSecretFields, name) > 0) text = Mask(text);
        }
        fields.push_back({std::string(name), std::move(text)});
    });
    return fields;
}

/// Settings that the store keeps. `T` is the derived type.
template <class T>
struct SerializableSettings : ISettings {
    static T& LoadSettings() { return SettingStore::ResolveSettings<T>(); }

    std::vector<SettingField> Fields() const override { return SettingFieldsOf(static_cast<const T&>(*this)); }
};

/// Settings that can also tell of an edit.
template <class T>
struct PreferenceSettings : SerializableSettings<T> {
    /// For whoever has edited the object.
    void OnValidate() { OnSettingsChanged.Raise(static_cast<T&>(*this)); }

    Event<T&> OnSettingsChanged;
};

template <class T>
struct PackageExtensionSettings : PreferenceSettings<T> {
    bool AutoInit = true;
    bool Enable = true;
    nimbra::LogLevel LogLevel = LogLevels::Default;

    BOOST_DESCRIBE_CLASS(PackageExtensionSettings, (), (AutoInit, Enable, LogLevel), (), ())
};

template <class T>
struct PackageModuleSettings : PackageExtensionSettings<T> {
    bool Debug = false;

    /// The four switches, for derived types to build on.
    std::string ToString() const override {
        return settings_text::OfModuleSwitches(this->AutoInit, this->Enable, this->LogLevel, Debug);
    }

    BOOST_DESCRIBE_CLASS(PackageModuleSettings, (PackageExtensionSettings<T>), (Debug), (), ())
};

template <class T>
using PackageModuleSettings2 = PackageModuleSettings<T>;

/// A service's settings, which are a field of its module's and not in the store.
template <class T>
struct PackageServiceSettings {
    virtual ~PackageServiceSettings() = default;
    virtual bool IsValid() const { return true; }

    bool Enable = true;

    BOOST_DESCRIBE_CLASS(PackageServiceSettings, (), (Enable), (), ())
};

}  // namespace vialto::nimbra
