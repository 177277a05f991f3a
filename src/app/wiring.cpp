/*
 * Hands callbacks and handlers to libraries that can't name the code that serves them. The lambdas
 * look their service or manager up when they are called, not while wiring.
 */
#include "app/wiring.hpp"

#include "app/debug_console.hpp"
#include "app/options.hpp"
#include "engine/ui/text_input.hpp"
#include "framework/consent/google_consent_mode_controller.hpp"
#include "game/data/device_utils.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/chest/chest_arriver.hpp"
#include "game/ui/shop/shop_item_arriver.hpp"
#include "mediation/consent/ump_controller.hpp"
#include "platform/clipboard.hpp"
#include "platform/services.hpp"

namespace vialto::app {

void Wire(const Options& options) {
    TextInput::SetClipboard([] { return platform::Get<platform::IClipboard>().GetText(); });
    game::ExternalUtil::SetNoAppNotice([](const std::string& text) { game::UIManager::Instance().Toast(text); });
    game::LevelHandler::Instance().RegisterLevelArriver(std::make_shared<game::ShopItemArriver>());
    game::LevelHandler::Instance().RegisterLevelArriver(std::make_shared<game::ChestArriver>());
    admux::UmpController::SetConsentModeUpdater(nimbra::GoogleConsentModeController::UpdateConsentMode);
    // Called even when no console was asked for, since it also registers the panels and connects
    // the experiments event.
    WireDebugConsole(options.console);
}

}  // namespace vialto::app
