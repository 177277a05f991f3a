/*
 * Builds a form for trying out vibration: presets that go straight to `IVibration`, and custom
 * fields that are gathered into an `AndroidLevel`. The chosen type decides which rows are enabled,
 * and `VibrateCustom` reads the fields that are interactable, so `EnableFields` also determines
 * which inputs are checked and sent. Invalid single numbers are reported in the notice, invalid
 * lists in an alert.
 */
#include "debugconsole/retained/panels/vibration_panel.hpp"

#include "base/format.hpp"
#include "base/text.hpp"
#include "debugconsole/debug_box.hpp"
#include "debugconsole/retained/ui_factory.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/number_input.hpp"
#include "framework/runtime/game_context.hpp"
#include "framework/vibrate/android_service.hpp"

namespace vialto::console {
namespace {

using namespace UIFactory;
using nimbra::AndroidVibrationType;
using nimbra::PredefineEffect;
using HapticMode = nimbra::Vibrator::HapticMode;

constexpr float kLabelWidth = 260;
constexpr float kDisabledAlpha = 0.35f;
// In seconds.
constexpr double kLongestDuration = 3600;

constexpr char kLevelLabel[] = "自定义振动级数";
constexpr char kDurationLabel[] = "振动时长";
constexpr char kRepeatLabel[] = "重复次数(-1不重复)";

/// A piece that is no number counts as 0. Nothing if none is one.
template <class Number>
std::optional<std::vector<Number>> ParseList(std::string_view text, std::optional<Number> (*parse)(std::string_view)) {
    std::vector<Number> numbers;
    bool hasNumber = false;
    for (const std::string& piece : Split(text, ',')) {
        const std::optional<Number> number = parse(piece);
        hasNumber |= number.has_value();
        // A bad piece keeps its place, so the later numbers aren't shifted: "10,x,30" gives 10, 0,
        // 30, while "x,y" gives nothing.
        numbers.push_back(number.value_or(0));
    }
    return hasNumber ? std::optional(numbers) : std::nullopt;
}

/// Dims the row of a field, and takes it out of reach.
void Enable(const Component& field, bool enabled) {
    // The field must be a direct child of its row, or something else would be dimmed. The group is
    // added at the first call and reused later.
    auto& row = field.Object().Parent()->GetOrAdd<CanvasGroup>();
    row.SetInteractable(enabled);
    row.SetAlpha(enabled ? 1 : kDisabledAlpha);
}

// Keeps a reference to the vibration service, which therefore has to outlive this component.
class AndroidDebugPanel final : public Component {
public:
    explicit AndroidDebugPanel(nimbra::IVibration& vibration) : _vibration(vibration) {}

private:
    void OnCreate() override {
        // Outside the scrolling column, so that it stays in view wherever the form is scrolled to.
        _notice = CreateNotice(Object());
        _column = CreateScrollColumn(Object(), DebugSettings::kGap / 2);
        CreatePresets();
        CreateCustomFields();

        const auto buttons = CreateRow(*_column);
        CreateButton(buttons, "vibrate", "调试振动").Grow().OnClick([this] { VibrateCustom(); });
        CreateButton(buttons, "vibrate_cancel", "取消振动").Grow().OnClick([this] { _vibration.Cancel(); });
    }

    void CreatePresets() {
        CreateLabel(*_column, FormatPattern("是否含有振动器:{0}", _vibration.HasVibrator()));
        CreateLabel(*_column, FormatPattern("是否支持线性马达:{0}", _vibration.HasAmplitudeControl()));

        const auto haptics = CreateRow(*_column);
        // Captures by reference, which is fine for a helper used only within this method; the
        // click handler inside outlives it and so copies `mode`.
        const auto addHaptic = [&](HapticMode mode, std::string caption) {
            CreateButton(haptics, "haptic_" + EnumName(mode), std::move(caption)).OnClick([this, mode] {
                _vibration.Haptic(mode);
            });
        };
        addHaptic(HapticMode::Light, "轻度振动");
        addHaptic(HapticMode::Medium, "中度振动");
        addHaptic(HapticMode::Heavy, "重度振动");

        SceneObject& level = AddRow(kLevelLabel);
        _level = NumberInput<int>(*CreateTextField(level, "vibration_level", {}));
        CreateButton(level, "vibrate_level", "开始自定义振动").OnClick([this] {
            // The value is read only after the check has found that there is one.
            if (Accept(_level.Value().has_value(), kLevelLabel)) _vibration.VibrateCustomLevel(*_level.Value());
        });
    }

    void CreateCustomFields() {
        _type = EnumField(AddRow("振动类型"), "vibration_type", {}, AndroidVibrationType::OneShot);
        _duration = NumberInput<double>(*CreateTextField(AddRow(kDurationLabel), "vibration_duration", {}));
        _amplitudes = CreateTextField(AddRow("振动强度(,隔开)"), "vibration_amplitudes", {});
        _timings = CreateTextField(AddRow("振幅序列(,隔开)"), "vibration_timings", {});
        _repeat = NumberInput<int>(*CreateTextField(AddRow(kRepeatLabel), "vibration_repeat", {}));
        _effect = EnumField(AddRow("预设效果"), "vibration_effect", {}, PredefineEffect::Tick);
        _type->Chosen.Subscribe(*this, [this](size_t) { EnableFields(); });
        // The subscription covers later choices; this call sets the rows for the initial type,
        // OneShot.
        EnableFields();
    }

    SceneObject& AddRow(std::string label) {
        const auto row = CreateRow(*_column);
        // The fixed width lines up the fields of all rows.
        AddUi<Label>(row, "Label", std::move(label), Style()).Size(kLabelWidth, DebugSettings::kControlHeight);
        return row;
    }

    // Default enables the duration; OneShot the duration and the amplitudes; DefaultWaveForm the
    // timings and the repeat count; WaveForm those two and the amplitudes; PredefineEffect only
    // the effect.
    void EnableFields() {
        using enum AndroidVibrationType;
        const AndroidVibrationType type = _type.Value();
        const bool wave = type == DefaultWaveForm || type == WaveForm;
        Enable(_duration.Field(), type == Default || type == OneShot);
        Enable(*_amplitudes, type == OneShot || type == WaveForm);
        Enable(*_timings, wave);
        Enable(_repeat.Field(), wave);
        Enable(*_effect, type == AndroidVibrationType::PredefineEffect);
    }

    /// Shows whether the field with that label holds a number that will do.
    bool Accept(bool valid, std::string_view label) {
        // A valid value passes an empty text, which replaces the complaint about an earlier one.
        ShowNotice(*_notice, valid ? "" : FormatPattern("{0}:请输入有效的数字", label));
        return valid;
    }

    // Checks the enabled fields from one to the next and returns at the first that fails, so
    // nothing is sent unless all of them pass. Disabled fields are skipped and leave the level's
    // own defaults.
    void VibrateCustom() {
        // The type and the effect come from choice fields, so they need no check. The effect is
        // filled in whatever the type is.
        nimbra::AndroidLevel level{.Type = _type.Value(), .Effect = _effect.Value()};
        if (_duration.Field().IsInteractable()) {
            const std::optional<double> seconds = _duration.Value();
            if (!Accept(seconds && std::abs(*seconds) <= kLongestDuration, kDurationLabel)) return;
            level.Duration = static_cast<float>(*seconds);
        }
        if (_repeat.Field().IsInteractable()) {
            if (!Accept(_repeat.Value().has_value(), kRepeatLabel)) return;
            level.Repeat = *_repeat.Value();
        }
        if (_amplitudes->IsInteractable()) {
            // Here a list passes if at least one piece is a number; the others are sent as 0.
            const auto amplitudes = ParseList(_amplitudes->Text(), ParseInt);
            if (!amplitudes) return DebugBox::Alert("解析振动强度失败,请值为int数组，数组间请用,隔开");
            level.Amplitudes = *amplitudes;
        }
        if (_timings->IsInteractable()) {
            const auto timings = ParseList(_timings->Text(), ParseInt64);
            if (!timings) return DebugBox::Alert("解析振幅序列失败,请值为long数组，数组间请用,隔开");
            level.Timings = *timings;
        }
        // Needed for types without a number field, such as PredefineEffect: no `Accept` runs for
        // them, and an old notice would stay.
        ShowNotice(*_notice, {});
        // Custom levels go to the Android service directly, not through `_vibration` as the
        // presets do.
        nimbra::vibrate::AndroidService::VibrateCustom(level);
    }

    nimbra::IVibration& _vibration;
    Handle<Label> _notice;
    Handle<SceneObject> _column;
    NumberInput<int> _level;
    EnumField<AndroidVibrationType> _type;
    NumberInput<double> _duration;
    Handle<TextInput> _amplitudes;
    Handle<TextInput> _timings;
    NumberInput<int> _repeat;
    EnumField<PredefineEffect> _effect;
};

}  // namespace

void VibrationPanel::OnCreateView(SceneObject& parent) {
    auto* vibration = nimbra::GameContext::Resolve<nimbra::IVibration>();
    // Without a vibration service the page stays empty, and the next selection of the tab looks
    // for one again. The check for an existing component prevents a second form, as this runs at
    // each selection.
    if (vibration && !parent.Get<AndroidDebugPanel>()) parent.Add<AndroidDebugPanel>(*vibration);
}

}  // namespace vialto::console
