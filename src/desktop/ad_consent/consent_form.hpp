#pragma once

#include <optional>

#include "base/event.hpp"
#include "desktop/ad_consent/consent_choices.hpp"
#include "engine/scene/component.hpp"

namespace vialto::desktop {

/// The consent SDK's dialog, over everything of the game's. It removes itself when it is answered.
class ConsentForm final : public Component {
public:
    /// Asks for all or nothing, with a way to the single choices.
    static ConsentForm& AskForConsent();
    /// The single choices, set as given.
    static ConsentForm& OfferOptions(ConsentChoices choices);

    /// With nothing if the form was closed unanswered.
    Event<std::optional<ConsentChoices>> Dismissed;

private:
    static ConsentForm& Create();
    /// Replaces the page that is up, and gives the new one's card.
    SceneObject& OpenPage(const char* title, float height);
    void ShowQuestion();
    void ShowOptions();
    void Dismiss(std::optional<ConsentChoices> answer);

    ConsentChoices _choices;
    Handle<SceneObject> _page;
};

}  // namespace vialto::desktop
