#include "mediation/testmode/ad_templates.hpp"

#include "engine/assets/assets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"
#include "mediation/core/mediation.hpp"

namespace vialto::admux {
namespace {

// Above the game's canvases, where a network's own views would be.
constexpr int kBannerOrder = 15'000;
// Higher than the banner's order, so a full-screen page covers a banner that is still up.
constexpr int kPageOrder = 30'000;

constexpr char kMark[] = "Simulated ad";

void AddCloseButton(SceneObject& page, std::string name) {
    // The distance from the corner to the button's centre, negative because it runs left and down
    // from the top right. A margin of 40 and a size of 100 would give -90 on both axes.
    constexpr float kInset = -(theme::kMargin + theme::kIconButtonSize / 2);
    kit::IconButton(page, std::move(name), "close", kit::Tone::Slate).At(Anchor::kTopRight, kInset, kInset);
}

// The root carries both the strip and its detail page. The page starts hidden, so only the strip
// shows until other code opens it.
void BuildBannerView(SceneObject& root) {
    root.Add<Canvas>(kBannerOrder);
    const auto strip = AddUi<Image>(root, "BannerView").With<Button>().Pivot(Anchor::kBottom);
    // On a pill, so that it can be read on any of the strip's colours.
    kit::Text(kit::Pill(strip).Size(400, 84), kMark, theme::kCaption).Fill();

    const auto page = kit::Backdrop(root, theme::kNight).Named("BannerDetailPage").Hidden();
    kit::Text(page, "Banner detail page", theme::kTitle);
    AddCloseButton(page, "Button");
}

void BuildFullScreenPage(SceneObject& root) {
    root.Add<Canvas>(kPageOrder);
    const auto panel = kit::Backdrop(root, theme::kNight).Named("Panel");
    kit::Card(panel).Size(940, 640).At(0, 230);
    kit::Text(panel, kMark, theme::kTitle).At(0, 440);
    TextStyle content = theme::kBody;
    // Without this, characters in the id that look like markup would be interpreted instead of
    // shown.
    content.richText = false;  // It shows a unit id from the configuration.
    // This label and the description start empty; the code that shows the ad finds them by name
    // and fills them in.
    kit::Text(panel, "", content).Named("AdContent").Size(840, 280).At(0, 220);
    TextStyle description = theme::kHeading;
    description.color = theme::kGold;
    kit::Text(panel, "", description).Named("AdDescription").At(0, 10);

    kit::PrimaryButton(panel, "TriggerClickButton", "Click", kit::Tone::Blue).At(0, -280);
    kit::PrimaryButton(panel, "TriggerFailToShowButton", "Fail to show", kit::Tone::Red).At(0, -500);
    AddCloseButton(panel, "CloseButton");
}

}  // namespace

void AdTemplates::Register() {
    Assets::RegisterPrefab(kBannerView, BuildBannerView);
    Assets::RegisterPrefab(kFullScreenPage, BuildFullScreenPage);
}

SceneObject* AdTemplates::Instantiate(const std::string& address) {
    // The prefab isn't even built unless template ads are in use, so both cases come back as null
    // and the caller must check for it.
    SceneObject* object = Mediation::UseTemplateAd() ? Assets::Instantiate(address) : nullptr;
    if (!object) return nullptr;
    // Left inactive so that the caller can fill in the parts before anything shows; the caller has
    // to activate it.
    object->SetActive(false);
    object->KeepAcrossScenes();
    return object;
}

SceneObject& AdTemplates::Part(const SceneObject& root, const std::string& path) {
    SceneObject* part = root.Find(path);
    // An app's own prefab may lack a part. Throwing with the path names the missing piece, where a
    // null would fail later without a hint. The typed overload comes through here too.
    if (!part) throw std::logic_error("The ad template has no " + path + ".");
    return *part;
}

}  // namespace vialto::admux
