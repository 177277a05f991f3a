/*
 * Keeps bound elements in step with the language: creation, a language change and a new key or new
 * arguments all end in `Bind`, which looks the key up again through `LocaleRuntime`. A new key or
 * new arguments skip the component initializer.
 */
#include "localization/locale_binding.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "base/log.hpp"
#include "engine/ui/label.hpp"
#include "localization/locale_runtime.hpp"

namespace vialto::localization {

void LocaleBinding::StartBinding() {
    OnLanguageChanged();
    _languageChanged =
        GlobalState::Instance().OnLocalLanguageChangedEvent.Subscribe([this](LocalLanguage) { OnLanguageChanged(); });
}

void LocaleBinding::OnLanguageChanged() {
    GlobalState::Instance().OnInitializedLocaleComponent(*this);
    Bind();
}

// The key is set first because `BindArguments` binds at once. Leaving out `newArgs` drops the
// arguments of the previous key.
void TextBinding::BindKey(std::string newKey, Arguments newArgs) {
    SetKey(std::move(newKey));
    BindArguments(std::move(newArgs));
}

void TextBinding::BindArguments(Arguments newArgs) {
    _arguments = std::move(newArgs);
    Bind();
}

void TextBinding::Bind() {
    Label* label = Target();
    if (!label || Key().empty()) return;
    const LocaleRuntime& runtime = LocaleRuntime::Instance();
    if (_arguments.empty()) {
        label->SetText(runtime.FindProperty(Key()).value_or(""));
        return;
    }
    // `TextAccessor::Invoke` throws for an argument such as "12a" where a number is expected.
    // Caught here, it can't break off `StartBinding` before it subscribes.
    try {
        label->SetText(runtime.GetFormatLocale(Key(), _arguments));
    } catch (const std::exception& error) {
        // The text that is there serves the player better than none.
        Log::Warning(fmt::format("The text {} keeps its words: {}", Key(), error.what()));
    }
}

void PictureBinding::BindKey(std::string newKey) {
    SetKey(std::move(newKey));
    Bind();
}

void PictureBinding::Bind() {
    if (HasTarget() && !Key().empty()) ShowPicture(LocaleRuntime::Instance().FindPicture(Key()));
}

}  // namespace vialto::localization
