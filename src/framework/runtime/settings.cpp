/*
 * Builds the text of a module's four switches, one to a line; the second and fourth lines begin
 * with a space.
 */
#include "framework/runtime/settings.hpp"

#include <fmt/format.h>

namespace vialto::nimbra {

std::string settings_text::OfModuleSwitches(bool autoInit, bool enable, LogLevel level, bool debug) {
    return fmt::format("AutoInit: {}\n Enable: {}\nLogLevel: {}\n Debug: {}", ToText(autoInit), ToText(enable),
                       ToText(level), ToText(debug));
}

}  // namespace vialto::nimbra
