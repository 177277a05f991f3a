#include "game/ui/hud/game_bottom.hpp"

#include <utility>

#include "engine/animator/animator.hpp"
#include "game/puzzle/board/transform_util.hpp"
#include "game/shell/load_manager.hpp"
#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {

void GameBottom::BuildHand(SceneObject& object) {
    constexpr Vec2 kFingertip{0.3f, 0.94f};
    const auto ripple = kit::Picture(object, "ring").Size(170);
    const auto hand = kit::Picture(object, "hand").Size(170, 200).Pivot(kFingertip);
    hand.Object().SetLocalRotation(20);
    object.Add<Animator>().AddState("Tap",
                                    AnimationClip(1100ms)
                                        .Track(HeightOf(hand), {{0s, -44}, {350ms, 0}, {550ms, 0}, {1100ms, -44}})
                                        .Track(ScaleOf(hand), {{0s, 1}, {350ms, 0.86f}, {550ms, 0.86f}, {1100ms, 1}})
                                        .Track(ScaleOf(ripple), {{350ms, 0.2f}, {950ms, 1, Ease::OutCubic}})
                                        .Track(AlphaOf(ripple), {{330ms, 0}, {380ms, 0.9f}, {950ms, 0}})
                                        .Loop());
}

void GameBottom::OnCreate() {
    constexpr TextStyle kStyle{.size = 54, .minScale = 0.55f, .bold = true, .wrap = true};
    Box().Stretch();
    Object().Add<CanvasGroup>().SetBlocksPointer(false);
    const auto plate = kit::Tile(Object(), theme::kNight.WithAlpha(0.6f)).Size(920, 190).At(0, -600);
    _bottomText = kit::Text(plate, "", kStyle).Fill(Insets::Sides(44, 22));
    _plate = plate.Hidden().With<kit::PopIn>();
}

Task<> GameBottom::SetGuideHand() {
    if (!_guideHand) {
        _guideHand = co_await LoadManager::InstantiateAsync(LoadAddress::Item, "UI_Hand_Fx", Object(), false);
    }
}

void GameBottom::ShowGuideHand(Vec2 worldPos) {
    _handTarget = worldPos;
    if (_guideHand) _guideHand->SetActive(true);
    PlaceHand();
}

void GameBottom::HideGuideHand(bool release) {
    if (!_guideHand) return;
    _guideHand->SetActive(false);
    if (release) LoadManager::ReleaseObject(std::exchange(_guideHand, nullptr));
}

/// Every frame, since a resized window moves the board under the hand.
void GameBottom::PlaceHand() {
    if (_guideHand) _guideHand->SetLocalPosition(TransformUtil::WorldPos2CenterAnchoredPos(_handTarget, Box()));
}

void GameBottom::ShowBottomText(const std::string& content) {
    _bottomText->SetText(content);
    _plate->SetActive(true);
}

void GameBottom::HideBottomText() {
    _plate->SetActive(false);
}

}  // namespace vialto::game
