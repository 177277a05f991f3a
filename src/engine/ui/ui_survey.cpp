#include "engine/ui/ui_survey.hpp"

#include <algorithm>
#include <span>

#include "base/immortal.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_tree.hpp"

namespace vialto {
namespace {

constexpr float kFaintest = 0.05f;

using Nodes = std::span<const UiNode>;

bool IsShown(const UiNode& node) {
    return node.alpha >= kFaintest && !node.VisibleBounds().IsEmpty();
}

bool IsHiddenBy(Nodes inFront, Vec2 point) {
    return std::ranges::any_of(inFront, [&](const UiNode& node) {
        const auto* visual = node.object->Get<Visual>();
        return visual && visual->IsEnabled() && visual->IsOpaque() && node.alpha >= 1 && node.Contains(point);
    });
}

/// Whether a tap at `point` is answered by `target`.
bool Reaches(Nodes nodes, Vec2 point, const PointerTarget* target) {
    if (!target || !target->IsInteractable() || UiInput::IsClaimed(point)) return false;
    const SceneObject* hit = RaycastNodes(nodes, point);
    return hit && hit->GetInParent<PointerTarget>() == target;
}

void AddLinks(Nodes nodes, const UiNode& node, const Label& label, UiSurvey& survey) {
    for (const TextLayout::Link& link : label.Layout().Links()) {
        if (link.areas.empty()) continue;
        const Vec2 point = node.toScreen.Apply(node.rect->Bounds().min + link.areas.front().Center());
        if (Reaches(nodes, point, node.object->GetInParent<PointerTarget>())) {
            survey.buttons.push_back({"link_" + link.id, point});
        }
    }
}

}  // namespace

UiSurvey UiSurvey::Take() {
    const std::vector<UiNode> nodes = FlattenUi();
    UiSurvey survey;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& node = nodes[i];
        if (!IsShown(node)) continue;
        const Vec2 center = node.VisibleBounds().Center();
        if (Reaches(nodes, center, node.object->Get<Button>())) survey.buttons.push_back({node.object->Name(), center});

        const auto* label = node.object->Get<Label>();
        if (!label || !label->IsEnabled() || label->Text().empty()) continue;
        if (IsHiddenBy(Nodes(nodes).subspan(i + 1), center)) continue;
        survey.texts.push_back({label->Layout().PlainText(), label->Overflows(), label->HasMissingGlyph()});
        AddLinks(nodes, node, *label, survey);
    }
    Taken().Raise(survey);
    return survey;
}

Event<UiSurvey&>& UiSurvey::Taken() {
    static Immortal<Event<UiSurvey&>> taken;
    return *taken;
}

}  // namespace vialto
