// Small components that serve the screens' templates.
#pragma once

#include <string>

#include "base/event.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"

namespace vialto::game {

/// Lets an animation clip raise events whose listeners it needn't know.
class AniCallbackTrigger final : public Component {
public:
    void Trigger() const { action.Raise(); }
    void Trigger2() const { action2.Raise(); }
    void Trigger3() const { action3.Raise(); }
    void Trigger4() const { action4.Raise(); }

    Event<> action;
    Event<> action2;
    Event<> action3;
    Event<> action4;
};

/// A screen's large title. Its style draws the shadow: `kit::Text<LightSweepText>(parent, "", theme::kDisplay)`.
class LightSweepText final : public Label {
public:
    using Label::Label;

    /// In Japanese, Korean and traditional Chinese it also stops being bold.
    void UpdateText(std::string content);
};

/// Places a picture behind a mask by numbers, while a template is being tuned.
class MaskContentRefactor final : public Component {
public:
    explicit MaskContentRefactor(Image& image) : _image(image) {}

    void SetAsNativeSize() const { _image->SetNativeSize(); }
    /// Applies the three values below to the picture.
    void Refactor() const;

    Vec2 AnchoredMove{0, 0};
    Vec2 LocalScale{1, 1};
    /// In degrees.
    float LocalRotation = 0;

private:
    Handle<Image> _image;
};

}  // namespace vialto::game
