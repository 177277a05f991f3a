// Components that follow the UI language: `object.Add<LocaleText>("GeneralTextPlay", style)`.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "localization/locale_binding.hpp"

namespace vialto {
class SpriteRenderer;
}

namespace vialto::localization {

/// A label that shows the text of its key.
class LocaleText : public Localized<Label, TextBinding> {
public:
    explicit LocaleText(std::string key = {}, const TextStyle& style = {}, Arguments arguments = {});

private:
    Label* Target() final { return this; }
};

/// Shows the text of its key in the label that its object already has, if any.
class LocaleRichTextBinder final : public Localized<Component, TextBinding> {
public:
    explicit LocaleRichTextBinder(std::string key = {}, Arguments arguments = {});

private:
    void OnCreate() override;
    Label* Target() override { return _label.Get(); }

    Handle<Label> _label;
};

// The engine's one label serves for plain and rich text, on a canvas and in the world.
using LocaleRichText = LocaleText;
using LocaleRichTextUI = LocaleText;
using RichTextUIEx = LocaleText;
using LocaleMeshTextBinder = LocaleRichTextBinder;

/// An image that shows the picture of its key in place of its own.
class LocaleImage final : public Localized<Image, PictureBinding> {
public:
    explicit LocaleImage(std::string key = {}) : Localized(std::move(key)) {}

private:
    void ShowPicture(SpriteRef picture) override { SetOverrideSprite(std::move(picture)); }
};

/// An image that has no picture but that of its key.
class LocaleRawImage final : public Localized<Image, PictureBinding> {
public:
    explicit LocaleRawImage(std::string key = {}) : Localized(std::move(key)) {}

private:
    void ShowPicture(SpriteRef picture) override { SetSprite(std::move(picture)); }
};

/// Shows the picture of its key in the sprite renderer that its object already has, if any.
class LocaleSpriteRenderBinder final : public Localized<Component, PictureBinding> {
public:
    explicit LocaleSpriteRenderBinder(std::string key = {}) : Localized(std::move(key)) {}

private:
    void OnCreate() override;
    bool HasTarget() const override { return static_cast<bool>(_renderer); }
    void ShowPicture(SpriteRef picture) override;

    Handle<SpriteRenderer> _renderer;
};

}  // namespace vialto::localization
