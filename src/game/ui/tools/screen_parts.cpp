/*
 * Holds building blocks shared by several screens: effects read from JSON, the halo, the coin
 * pill, setters for animation tracks and the common level parameters. Most build on the object
 * passed in and keep no state. The coin pill is the exception: a `CoinFeed` beside its counter
 * listens for coin updates until teardown.
 */
#include "game/ui/tools/screen_parts.hpp"

#include "base/record.hpp"
#include "engine/assets/assets.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/prop_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {
namespace {

/// Keeps the counter on its object up to date.
class CoinFeed final : public Component {
    // Needs a `kit::Counter` already on the same object, which is why `Wallet` adds the feed to a
    // finished pill. The first amount is read directly, as updates only tell of later changes.
    void OnCreate() override {
        kit::Counter& counter = *Object().Get<kit::Counter>();
        counter.SetAmount(PropSettings::GoldAmount());
        _coins = UIEventHandler::Instance().Register<int>(UIEventID::OnCoinUpdate,
                                                          [&counter](int coins) { counter.SetAmount(coins); });
    }
    // The callback holds a plain reference to the counter, so it must not stay registered once the
    // object is torn down.
    void OnTeardown() override { _coins.Reset(); }

    Subscription _coins;
};

}  // namespace

Ui<UiParticles> Effect(SceneObject& parent, const std::string& name) {
    // The file is read and parsed again on each call, so create an effect once and replay it.
    ParticleSettings settings;
    ReadJson(ParseJson(Assets::ReadText("effects/" + name + ".json")), settings);
    return AddUi<UiParticles>(parent, name, std::move(settings));
}

Ui<UiRect> Halo(SceneObject& parent, float size) {
    const auto halo = kit::Slot(parent, "Halo", size, size);
    kit::Picture(halo, "glow_rays", theme::kGold.WithAlpha(0.4f)).Fill().With<kit::Spin>(-12.0f);
    kit::Picture(halo, "glow", theme::kGold.WithAlpha(0.45f)).Fill();
    return halo;
}

Ui<kit::Counter> Wallet(SceneObject& panel) {
    return kit::CoinPill(kit::Safe(panel)).With<CoinFeed>();
}

std::function<void(float)> ScaleOf(SceneObject& object) {
    // Captures a reference and not a handle: the returned function must not be called after the
    // object is gone. The same holds for the three below.
    return [&object](float scale) { object.SetLocalScale(scale); };
}

std::function<void(float)> RotationOf(SceneObject& object) {
    return [&object](float degrees) { object.SetLocalRotation(degrees); };
}

std::function<void(float)> HeightOf(SceneObject& object) {
    // Keeps the current x and replaces y alone, so a track for the height doesn't undo a sideways
    // move.
    return [&rect = object.GetOrAdd<UiRect>()](float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); };
}

std::function<void(float)> AlphaOf(SceneObject& object) {
    return [&group = object.GetOrAdd<CanvasGroup>()](float alpha) { group.SetAlpha(alpha); };
}

bool IsCjkLanguage() {
    using enum localization::LocalLanguage;
    const auto language = localization::GlobalState::Instance().LocaleLanguage();
    return language == Japanese || language == Korean || language == ChineseTraditional;
}

nimbra::EventParameters LevelParameters() {
    const LevelMode mode = LevelInPlay::LevelMode();
    return {{"activity_id", GameControllerExtension::ToActivityID(mode)},
            {"activity_name", GameControllerExtension::ToActivityName(mode)},
            {"levelid", LevelInPlay::LevelIndex()},
            {"rank_lid", LevelInPlay::RankLid()}};
}

}  // namespace vialto::game
