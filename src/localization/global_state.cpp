/*
 * Holds the UI language, announces its changes and asks the extra sources for what the string
 * tables lack. The recognizer is kept outside the instance because the constructor already needs
 * it, through `FirstLanguage`, to set `_language`.
 */
#include "localization/global_state.hpp"

#include "platform/locale.hpp"

namespace vialto::localization {
namespace {

std::function<LocalLanguage()>& Recognizer() {
    static Immortal<std::function<LocalLanguage()>> recognizer;
    return *recognizer;
}

// A recognizer's answer is taken as it is, even `Unknown`. A device language is kept even if it
// has no texts: number 27 stays `Polish`, and the string lookups then give English.
LocalLanguage FirstLanguage() {
    if (Recognizer()) return Recognizer()();
    const LocalLanguage device = LanguageExtension::ToLocal(platform::Locale::OfDevice().SystemLanguage());
    return device == LocalLanguage::Unknown ? LocaleConfig::DefaultLanguage : device;
}

}  // namespace

GlobalState::GlobalState() : _language(FirstLanguage()) {}

GlobalState& GlobalState::Instance() {
    static Immortal<GlobalState> instance;
    return *instance;
}

void GlobalState::SetLanguageRecognizer(std::function<LocalLanguage()> recognizer) {
    Recognizer() = std::move(recognizer);
}

void GlobalState::SetLocaleLanguage(LocalLanguage language) {
    // Stored before the events are raised, because subscribers such as `LocaleBinding` look their
    // texts up again during the second event and must find the new language.
    _language = language;
    OnLanguageChangedEvent.Raise(LanguageExtension::ToSystem(language));
    OnLocalLanguageChangedEvent.Raise(language);
}

void GlobalState::SetLocaleComponentInitializer(std::function<void(ILocaleComponent&)> initializer) {
    _componentInitializer = std::move(initializer);
}

void GlobalState::OnInitializedLocaleComponent(ILocaleComponent& component) const {
    if (_componentInitializer) _componentInitializer(component);
}

void GlobalState::AddExtraLocaleSource(std::unique_ptr<IExtraLocaleSource> source) {
    _extraLocaleSources.push_back(std::move(source));
}

std::optional<std::string> GlobalState::GetExtraText(std::string_view key, const Arguments& args) const {
    // An empty key asks no source. Otherwise the first source with a non-empty text ends the
    // search.
    if (key.empty()) return std::nullopt;
    for (const auto& source : _extraLocaleSources) {
        std::string text = args.empty() ? source->GetLocaleText(key) : source->GetLocaleTextFormat(key, args);
        if (!text.empty()) return text;
    }
    return std::nullopt;
}

SpriteRef GlobalState::GetExtraSprite(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (const auto& source : _extraLocaleSources) {
        if (SpriteRef picture = source->GetLocaleSprite(key)) return picture;
    }
    return nullptr;
}

}  // namespace vialto::localization
