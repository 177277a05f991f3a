/*
 * Registers the panels of the retained and the legacy debug console, and starts the one that the
 * options ask for. The panels are listed whichever kind is chosen, even `None`, so the experiments
 * package's event has a panel to open without a console on show.
 */
#include "app/debug_console.hpp"

#include "debugconsole/debug_box.hpp"
#include "debugconsole/debug_injector.hpp"
#include "debugconsole/legacy/panels/console_panel_legacy.hpp"
#include "debugconsole/legacy/panels/experiment_panel.hpp"
#include "debugconsole/legacy/panels/legacy_dump_panels.hpp"
#include "debugconsole/retained/panels/archive_debug_injector.hpp"
#include "debugconsole/retained/panels/console_panel.hpp"
#include "debugconsole/retained/panels/dump_panels.hpp"
#include "debugconsole/retained/panels/experiment_ui_panel.hpp"
#include "debugconsole/retained/panels/vibration_panel.hpp"
#include "engine/scene/wait.hpp"
#include "framework/experiment/experiment_module.hpp"
#include "framework/runtime/game_context.hpp"

namespace vialto::app {
namespace {

using namespace console;

Task<> ShowConsole(ConsoleKind kind) {
    // The first scene begins by switching log capture off. The log panel switches it on again, so it must come after.
    co_await EndOfFrame();
    kind == ConsoleKind::Legacy ? DebugBox::RunLegacy() : DebugBox::Run();
}

}  // namespace

void WireDebugConsole(ConsoleKind kind) {
    DebugInjector<IUIDebugPanel>::Register<ExperimentUIPanel, ConsolePanel, EnvironmentPanel, SettingsPanel,
                                           ArchiveDebugInjector, VibrationPanel>();
    DebugInjector<IDebugPanel>::Register<ExperimentPanel, ConsolePanelLegacy, LegacyEnvironmentPanel,
                                         LegacySettingsPanel>();
    // With no experiments package to resolve there is no event to connect, and the rest of the
    // wiring goes on.
    if (auto* experiments = nimbra::GameContext::Resolve<nimbra::ExperimentModule>()) {
        experiments->OnOpenPanelEvent.Subscribe(DebugBox::OpenUIPanel<ExperimentUIPanel>).Detach();
    }
    // Nothing awaits the task: the load hook goes on, and the console comes up after the end of a
    // frame.
    if (kind != ConsoleKind::None) ShowConsole(kind);
}

}  // namespace vialto::app
