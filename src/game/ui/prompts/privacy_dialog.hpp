#pragma once

#include <functional>

#include "engine/ui/label.hpp"
#include "game/shell/base_panel.hpp"
#include "game/shell/loading/privacy_prompt.hpp"

namespace vialto::game {

/// The consent asked at the first launch. Accepting is its only way out.
class PrivacyDialog final : public BasePanel, public IPrivacyPrompt {
public:
    void Init(nimbra::IPrivacy* privacy, std::function<void()> onComplete) override;

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    void OnAccept();
    void OnPointerClick(Vec2 point);

    Handle<Label> _privacyContent;
    nimbra::IPrivacy* _privacy = nullptr;
    std::function<void()> _onComplete;
};

}  // namespace vialto::game
