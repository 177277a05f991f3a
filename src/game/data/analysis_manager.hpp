#pragma once

#include <functional>
#include <string>

#include "base/subscription.hpp"
#include "framework/analysis/event_info.hpp"
#include "framework/analysis/event_parameter.hpp"

namespace vialto::game {

/// The game's one door to analytics. What goes through it reaches every back-end but Facebook, and nobody in an app
/// without the analytics package. Main thread only.
class AnalysisManager {
public:
    /// `SendNormalEvent("game_win", {{"levelid", 3}})`.
    static void SendNormalEvent(std::string eventName, nimbra::EventParameters parameters = {});
    /// Dropped while the player has refused the privacy policy.
    static void SendSensitivityEvent(std::string eventName, nimbra::EventParameters parameters = {});
    static void SetUserProperty(std::string key, std::string value);

    /// `handler` sees the events of the whole app, not only the game's, until the subscription dies or is removed.
    static Subscription AddSendEvent(std::function<void(const nimbra::EventInfo&)> handler);
    static void RemoveSendEvent(Subscription& handler) { handler.Reset(); }
};

}  // namespace vialto::game
