/*
 * Decides whether a target answers the pointer: one non-interactable CanvasGroup on its object or
 * an ancestor overrules its own flag.
 */
#include "engine/ui/pointer_target.hpp"

#include "engine/ui/canvas.hpp"

namespace vialto {

bool PointerTarget::IsInteractable() const {
    for (const SceneObject* object = &Object(); object; object = object->Parent()) {
        const auto* group = object->Get<CanvasGroup>();
        if (group && !group->IsInteractable()) return false;
    }
    return _interactable && IsActiveAndEnabled();
}

}  // namespace vialto
