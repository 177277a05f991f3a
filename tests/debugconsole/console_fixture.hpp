#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.hpp"
#include "debugconsole/debug_box.hpp"
#include "debugconsole/debug_injector.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_survey.hpp"
#include "support/framework_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::console {

using test::CanPress;
using test::CanRead;
using test::RunFor;
using test::RunFrames;
using testing::ElementsAre;
using testing::IsEmpty;

/// The hooks that the probes have received, as "title.hook".
inline std::vector<std::string> hookCalls;

inline std::vector<std::string> TakeHookCalls() {
    return std::exchange(hookCalls, {});
}

/// A panel of either front end that records its hooks.
template <class Panel, char kTitle, int kPriority = 0>
class Probe final : public Panel {
public:
    std::string Title() const override { return {kTitle}; }
    int Priority() const override { return kPriority; }
    int Height() const override { return 300; }
    void OnInitialized() override { Record("Initialized"); }
    void OnEnable() override { Record("Enable"); }
    void OnDisable() override { Record("Disable"); }
    void OnDestroy() override { Record("Destroy"); }

private:
    // Each overrides in one front end only.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
    void OnCreateView(SceneObject&) { Record("View"); }
    void OnDraw() {}
#pragma clang diagnostic pop

    void Record(const char* hook) const { hookCalls.push_back(Title() + "." + hook); }
};

class ConsoleTest : public test::FrameworkTest {
protected:
    /// What the panels of an earlier test said on their way out is not this test's to hear.
    ConsoleTest() { hookCalls.clear(); }

    /// Also waits for what the press brings about.
    static void Press(std::string_view button) {
        test::Press(button);
        RunFrames(3);
    }

    static void Type(std::string_view field, std::string_view text) {
        Press(field);
        Input::FeedText(text);
        RunFrames(3);
    }

    static void PressKey(Key key) {
        Input::FeedKey(key);
        RunFrames(3);
    }

    static void Choose(std::string_view dropDown, const std::string& choice) {
        Press(dropDown);
        Press("choice_" + choice);
    }

    /// How many of the visible texts contain `part`.
    static int Shown(std::string_view part) {
        const std::vector<std::string> texts = test::VisibleTexts();
        return static_cast<int>(std::ranges::count_if(texts, [&](const auto& text) { return Contains(text, part); }));
    }

    static Vec2 PlaceOf(const std::string& button) {
        for (const UiSurvey::Control& control : UiSurvey::Take().buttons) {
            if (control.name == button) return control.position;
        }
        throw std::runtime_error("No button " + button);
    }

    template <class Panel>
    static void Open() {
        DebugBox::OpenUIPanel<Panel>() || DebugBox::OpenPanel<Panel>();
        RunFor(1s);
    }
};

}  // namespace vialto::console
