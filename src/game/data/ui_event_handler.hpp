#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>

#include <boost/describe/enum.hpp>

#include "base/event.hpp"
#include "game/data/singleton.hpp"

namespace vialto::game {

enum class UIEventID {
    OnCoinUpdate,  ///< int: the coins to show.
    EndStartBanner,
    OnPropRevokeUpdate,  ///< int: the undo props to show.
    OnPropTubeUpdate,    ///< int: the extra-tube props to show.
    OnCoinDialogReward,  ///< std::string: where the free-coins dialog was opened from.
    ShowVictoryProgress,
    StartVictorySkinProgress,
    EndVictoryGroup,
};
BOOST_DESCRIBE_ENUM(UIEventID, OnCoinUpdate, EndStartBanner, OnPropRevokeUpdate, OnPropTubeUpdate, OnCoinDialogReward,
                    ShowVictoryProgress, StartVictorySkinProgress, EndVictoryGroup)

/// The bus between the economy, the puzzle and the screens. An event carries nothing, an `int` or a `std::string`;
/// registering or posting another type than its present listeners take throws `std::logic_error`. Listeners are called
/// as those of an `Event` are. Main thread only.
///
///     _coins = UIEventHandler::Instance().Register<int>(UIEventID::OnCoinUpdate, [this](int coins) { Show(coins); });
class UIEventHandler final : public Singleton<UIEventHandler> {
public:
    template <class... Arg>
    using EventCallback = std::type_identity_t<std::function<void(Arg...)>>;

    /// Listens until the subscription dies or is passed to `Unregister`.
    template <class... Arg>
    Subscription Register(UIEventID id, EventCallback<Arg...> listener);

    static void Unregister(Subscription& registration) { registration.Reset(); }
    void UnregisterAll(UIEventID id);

    void PostEvent(UIEventID id);
    void PostEvent(UIEventID id, int argument);
    void PostEvent(UIEventID id, const std::string& argument);

private:
    friend Singleton;
    UIEventHandler() = default;

    /// At most one of the three has listeners.
    using Observers = std::tuple<Event<>, Event<int>, Event<std::string>>;

    template <class... Arg>
    void Raise(UIEventID id, Arg... argument);

    std::map<UIEventID, Observers> _observers;
};

}  // namespace vialto::game
