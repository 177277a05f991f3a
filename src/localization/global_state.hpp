#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "base/immortal.hpp"
#include "localization/local_language.hpp"
#include "localization/locale_source.hpp"

namespace vialto::localization {

/// Marks a component that shows something in the current language.
class ILocaleComponent {
public:
    virtual ~ILocaleComponent() = default;
};

/// Holds the one current UI language, which starts as the device's. Main thread only.
class GlobalState {
public:
    static GlobalState& Instance();

    /// Chooses the first language in place of the device. Has no effect once `Instance` has been used.
    static void SetLanguageRecognizer(std::function<LocalLanguage()> recognizer);

    LocalLanguage LocaleLanguage() const { return _language; }
    /// Raises both events, even if `language` is already current.
    void SetLocaleLanguage(LocalLanguage language);

    /// `initializer` sees each localized component before it binds: on creation and on every change of language.
    void SetLocaleComponentInitializer(std::function<void(ILocaleComponent&)> initializer);
    void OnInitializedLocaleComponent(ILocaleComponent& component) const;

    /// Sources are asked in the order they were added.
    void AddExtraLocaleSource(std::unique_ptr<IExtraLocaleSource> source);
    /// Never an empty text.
    std::optional<std::string> GetExtraText(std::string_view key, const Arguments& args) const;
    SpriteRef GetExtraSprite(std::string_view key) const;

    Event<LocalLanguage> OnLocalLanguageChangedEvent;
    /// The same change, as the platform's system-language number. Raised first.
    Event<int> OnLanguageChangedEvent;

private:
    friend class Immortal<GlobalState>;
    GlobalState();

    LocalLanguage _language;
    std::function<void(ILocaleComponent&)> _componentInitializer;
    std::vector<std::unique_ptr<IExtraLocaleSource>> _extraLocaleSources;
};

}  // namespace vialto::localization
