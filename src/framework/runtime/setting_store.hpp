#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace vialto::nimbra {

/// One setting as it may be shown: secrets are masked.
struct SettingField {
    std::string name;
    std::string text;
};

/// What the store holds. Derive from one of the bases in settings.hpp.
class ISettings {
public:
    virtual ~ISettings() = default;

    virtual bool IsValid() const { return true; }
    /// Every described field, inherited ones first.
    virtual std::vector<SettingField> Fields() const = 0;
    /// What the debug console shows: a line a field unless the type has a form of its own. Never holds a secret.
    virtual std::string ToString() const;

    /// The name of its type, such as "CoreSetting".
    std::string TypeName() const;
};

/// One settings object for each type. An object lives for the process, even once it is replaced, so whoever loaded it
/// may keep the reference. Objects are changed on the main thread only.
class SettingStore {
public:
    /// Replaces the object of this type, keeping the place of its first registration. Null is ignored.
    template <class T>
    static void RegisterSettings(std::shared_ptr<T> settings) {
        Register(typeid(T), std::move(settings));
    }

    /// The object of this type, made with its defaults if nobody registered one.
    template <class T>
    static T& ResolveSettings() {
        return static_cast<T&>(
            Resolve(typeid(T), []() -> std::shared_ptr<ISettings> { return std::make_shared<T>(); }));
    }

    /// In the order in which their types entered the store: by their first registration, or by their first load if
    /// they were never registered.
    static std::vector<const ISettings*> GetAllSettings();

private:
    static void Register(const std::type_info& type, std::shared_ptr<ISettings> settings);
    static ISettings& Resolve(const std::type_info& type, std::shared_ptr<ISettings> (*make)());
};

}  // namespace vialto::nimbra
