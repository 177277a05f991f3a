// What all localized components share. The components themselves are in locale_components.hpp.
#pragma once

#include <string>
#include <utility>

#include "base/subscription.hpp"
#include "localization/global_state.hpp"
#include "localization/locale_source.hpp"

namespace vialto {
class Label;
}

namespace vialto::localization {

/// Keeps an element showing what a table key, such as "GeneralTextLevel", stands for in the current language. With an
/// empty key the element keeps what it has.
class LocaleBinding : public ILocaleComponent {
public:
    const std::string& Key() const { return _key; }

protected:
    explicit LocaleBinding(std::string key) : _key(std::move(key)) {}

    /// Binds now and, unless that throws, after every change of language until `StopBinding`.
    void StartBinding();
    void StopBinding() { _languageChanged.Reset(); }

    void SetKey(std::string key) { _key = std::move(key); }
    virtual void Bind() = 0;

private:
    void OnLanguageChanged();

    std::string _key;
    Subscription _languageChanged;
};

/// A key that no table holds shows as an empty text; an argument that can't be read leaves the text as it is.
class TextBinding : public LocaleBinding {
public:
    /// Both bind at once.
    void BindKey(std::string newKey, Arguments newArgs = {});
    void BindArguments(Arguments newArgs);

protected:
    TextBinding(std::string key, Arguments arguments)
        : LocaleBinding(std::move(key)), _arguments(std::move(arguments)) {}

private:
    /// May be null.
    virtual Label* Target() = 0;
    void Bind() final;

    Arguments _arguments;
};

/// Binding throws what `LocaleRuntime::FindPicture` throws.
class PictureBinding : public LocaleBinding {
public:
    /// Binds at once.
    void BindKey(std::string newKey);

protected:
    using LocaleBinding::LocaleBinding;

private:
    virtual bool HasTarget() const { return true; }
    virtual void ShowPicture(SpriteRef picture) = 0;
    void Bind() final;
};

/// The component `Element`, bound from its creation to its teardown, disabled or not.
template <class Element, class Binding>
class Localized : public Element, public Binding {
protected:
    template <class... BindingArgs>
    explicit Localized(BindingArgs... args) : Binding(std::move(args)...) {}

    void OnCreate() override {
        Element::OnCreate();
        this->StartBinding();
    }

    void OnTeardown() override {
        this->StopBinding();
        Element::OnTeardown();
    }
};

}  // namespace vialto::localization
