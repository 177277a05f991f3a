// The components behind the kit's pieces. Make them through kit.hpp.
#pragma once

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit/theme.hpp"
#include "engine/ui/label.hpp"

namespace vialto::kit {

/// Keeps its rectangle over its parent, less `insets` and the strip at the bottom that a banner may cover, and
/// follows the screen as that strip grows or shrinks.
class BannerClearance final : public UiComponent {
public:
    explicit BannerClearance(Insets insets) : _insets(insets) {}

protected:
    void OnCreate() override;

private:
    void FitScreen();

    Insets _insets;
};

/// A glossy face on a darker base, into which it sinks while pressed.
class PushButton final : public Button {
public:
    explicit PushButton(theme::Tone tone) : _tone(tone) {}

    /// The parent of whatever should sink with the face.
    SceneObject& Face() const { return _face->Object(); }

    /// Centred on the face, after the icon. Both are made when first asked for.
    Label& Caption();
    Image& Icon();
    void SetCaption(std::string text);
    void SetIcon(SpriteRef sprite);

    void SetTone(theme::Tone tone);
    /// Only a look: a grey button still answers until it is made not interactable.
    void SetGray(bool gray);
    bool IsGray() const { return _face->IsGray(); }

protected:
    void OnCreate() override;

private:
    void OnFrame() override;
    void FitParts();
    void Sink(float share);
    float Depth() const;

    theme::Tone _tone;
    float _sunk = 0;
    Handle<Image> _base;
    Handle<Image> _face;
    Handle<UiRect> _content;
    Handle<Label> _caption;
    Handle<Image> _icon;
};

/// A toggle that looks like a knob in a groove.
class Switch final : public Toggle {
public:
    using Toggle::Toggle;

protected:
    void OnCreate() override;
    void OnBegin() override { Show(IsOn() ? 1.0f : 0.0f); }

private:
    void OnFrame() override;
    void Show(float position);

    float _position = 0;
    Handle<Image> _lit;
    Handle<UiRect> _knob;
};

/// A groove with a bar in it and a caption over both.
class Bar final : public UiComponent {
public:
    /// The rim of the groove around the bar.
    static constexpr float kRim = 7;

    explicit Bar(theme::Tone tone) : _tone(tone) {}

    /// From 0 to 1.
    float FillAmount() const { return _fill->FillAmount(); }
    void SetFillAmount(float amount) { _fill->SetFillAmount(amount); }

    /// Covers the whole inside of the groove, however little of it is drawn.
    Image& FillImage() const { return *_fill; }
    Label& Caption() const { return *_caption; }

protected:
    void OnCreate() override;

private:
    theme::Tone _tone;
    Handle<Image> _fill;
    Handle<Label> _caption;
};

/// A picture and a number on a dark pill that widens with the number.
class Counter final : public Button {
public:
    explicit Counter(SpriteRef icon) : _iconSprite(std::move(icon)) {}

    /// The picture gives a little hop when the number rises.
    void SetAmount(int amount);

    Label& Caption() const { return *_caption; }
    /// Where things that fly to the counter land.
    SceneObject& IconObject() const { return *_icon; }

protected:
    void OnCreate() override;

private:
    void OnFrame() override;

    SpriteRef _iconSprite;
    int _amount = -1;
    float _hop = 0;
    Handle<SceneObject> _icon;
    Handle<Label> _caption;
};

/// Turns its object for ever.
class Spin final : public Component {
public:
    explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}

private:
    void OnFrame() override;

    float _speed;
};

/// Lets its object spring up to full size whenever it appears.
class PopIn final : public Component {
protected:
    void OnEnable() override;

private:
    void OnFrame() override;

    float _progress = 0;
};

}  // namespace vialto::kit
