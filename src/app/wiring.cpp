#include "app/wiring.hpp"

#include "app/options.hpp"
#include "engine/ui/text_input.hpp"
#include "platform/clipboard.hpp"
#include "platform/services.hpp"

namespace vialto::app {

void Wire(const Options& /*options*/) {
    TextInput::SetClipboard([] { return platform::Get<platform::IClipboard>().GetText(); });
}

}  // namespace vialto::app
