/*
 * Supplies the parts of the localized components that need the full engine types, chiefly finding
 * the sibling component that a binder writes to.
 */
#include "localization/locale_components.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto::localization {

LocaleText::LocaleText(std::string key, const TextStyle& style, Arguments arguments)
    : Localized(std::move(key), std::move(arguments)) {
    SetStyle(style);
}

LocaleRichTextBinder::LocaleRichTextBinder(std::string key, Arguments arguments)
    : Localized(std::move(key), std::move(arguments)) {}

void LocaleRichTextBinder::OnCreate() {
    // Must come before `Localized::OnCreate`, which binds at once: with the handle still empty,
    // `Bind` would return without setting a text.
    _label = Object().Get<Label>();
    Localized::OnCreate();
}

void LocaleSpriteRenderBinder::OnCreate() {
    _renderer = Object().Get<SpriteRenderer>();
    Localized::OnCreate();
}

void LocaleSpriteRenderBinder::ShowPicture(SpriteRef picture) {
    _renderer->SetSprite(std::move(picture));
}

}  // namespace vialto::localization
