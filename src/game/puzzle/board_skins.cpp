/*
 * Loads the bottle, ball and background skins that the player has chosen and puts them on the
 * board and the backdrop. Each load runs through `LoadChosen`, which reads the chosen name, awaits
 * the asset and then hands it to a callback or releases it. The callbacks store the asset through
 * `RenderSettings`, and `ApplyLoaded` dresses the board from the skins in use there, so a refresh
 * and a finished load share that step. `OnCreate` must have run before a background load ends,
 * because its callback writes to the backdrop made there.
 */
#include "game/puzzle/board_skins.hpp"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/render/backdrop.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/puzzle/board/board.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/render_settings.hpp"

namespace vialto::game {
namespace {

/// Loads the asset that `chosenName` names and hands it to `use`, unless by then the player has chosen another or
/// `owner` has died. Not bound to the owner, so that the asset is released in that case too.
template <class Asset>
Task<> LoadChosen(Lifetime owner, std::string (*chosenName)(), Task<Asset> (*load)(std::string),
                  void (*release)(const Asset&), std::type_identity_t<std::function<void(Asset)>> use) {
    const std::string name = chosenName();
    if (name.empty()) co_return;
    const Asset asset = co_await load(name);
    // The name is read again because the choice may change during the load: if A was asked for and
    // B is chosen when A arrives, A is released unused. The owner's life is tested before `use`,
    // whose callbacks hold a bare `this`.
    if (asset && owner.IsAlive() && name == chosenName()) {
        use(asset);
    } else {
        release(asset);
    }
}

Task<> LoadChosenAtlas(Lifetime owner, std::string (*chosenName)(), std::function<void(SpriteAtlasRef)> use) {
    return LoadChosen(std::move(owner), chosenName, LoadManager::LoadSpriteAtlasAsync, LoadManager::ReleasedSpriteAtlas,
                      std::move(use));
}

}  // namespace

BoardSkins::BoardSkins(Board& board) : _board(board) {}

void BoardSkins::OnCreate() {
    _background = Object().AddChild("Background").Add<Backdrop>();
}

Task<> BoardSkins::LoadAll() {
    co_await LoadBottles();
    co_await LoadBalls();
    co_await LoadBackground();
}

void BoardSkins::Refresh() {
    ApplyLoaded();
    // A skin is loaded only if the choice differs from the one in use, and nothing here awaits the
    // three loads, so they may finish in any order.
    if (RenderSettings::BottleSkin() != RenderSettings::InUseBottleSkin()) LoadBottles();
    if (RenderSettings::BallSkin() != RenderSettings::InUseBallSkin()) LoadBalls();
    if (RenderSettings::BackSkin() != RenderSettings::InUseBackSkin()) LoadBackground();
}

void BoardSkins::ApplyLoaded() {
    _board->SetBottleSkin(RenderSettings::InUseBottleSkin());
    _board->SetBallSkin(RenderSettings::InUseBallSkin());
}

Task<> BoardSkins::LoadBottles() {
    return LoadChosenAtlas(Life(), RenderSettings::GetBottleName, [this](SpriteAtlasRef atlas) {
        RenderSettings::SetBottleAtlas(std::move(atlas));
        ApplyLoaded();
    });
}

Task<> BoardSkins::LoadBalls() {
    return LoadChosenAtlas(Life(), RenderSettings::GetBallName, [this](SpriteAtlasRef atlas) {
        RenderSettings::SetBallAtlas(std::move(atlas));
        ApplyLoaded();
    });
}

Task<> BoardSkins::LoadBackground() {
    return LoadChosen(Life(), RenderSettings::GetBackgroundName, LoadManager::LoadTextureAsync,
                      LoadManager::ReleasedTexture,
                      [this](SpriteRef texture) { RenderSettings::SetBackground(*_background, std::move(texture)); });
}

}  // namespace vialto::game
