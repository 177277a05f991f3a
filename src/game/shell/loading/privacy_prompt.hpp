// What the start-up asks of the consent dialog. The dialog builds on the shell, so the start-up knows it only this far.
#pragma once

#include <functional>

namespace vialto::nimbra {
class IPrivacy;
}

namespace vialto::game {

/// The panel entered as `PanelType::Privacy`.
class IPrivacyPrompt {
public:
    virtual ~IPrivacyPrompt() = default;

    /// `onComplete`, which may be empty, runs once the consent is recorded.
    virtual void Init(nimbra::IPrivacy* privacy, std::function<void()> onComplete) = 0;
};

}  // namespace vialto::game
