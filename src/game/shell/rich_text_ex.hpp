#pragma once

#include <string>
#include <utility>

#include "engine/ui/label.hpp"
#include "game/shell/rich_text_help.hpp"
#include "localization/locale_components.hpp"

namespace vialto::game {

/// A label with one of `RichTextHelp`'s shared looks. It may borrow another font until the language next changes.
template <class Base>
class FollowsLanguageFont : public Base {
public:
    using Base::Base;

    /// A name that `RichTextHelp` doesn't know leaves the look as it is.
    void SetMaterialName(std::string name) {
        _materialName = std::move(name);
        SetCustomSharedMaterial();
    }

    /// Null is the font of the UI language.
    void SetCustomFontAsset(const Font* font) {
        Base::SetFont(font);
        SetCustomSharedMaterial();
    }

    void SetCustomSharedMaterial() {
        if (const auto effects = RichTextHelp::GetMaterial(_materialName)) Base::SetEffects(*effects);
    }

protected:
    void OnCreate() override {
        Base::OnCreate();
        RichTextHelp::Instance().OnLanguageChangedEvent.Subscribe(*this, [this] { SetCustomFontAsset(nullptr); });
    }

private:
    std::string _materialName;
};

using RichTextEx = FollowsLanguageFont<Label>;
using LocaleRichTextEx = FollowsLanguageFont<localization::LocaleRichTextUI>;

}  // namespace vialto::game
