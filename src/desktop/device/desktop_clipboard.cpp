/*
 * Keeps the last text set in a field, and uses SDL's clipboard as well when a person is attending.
 */
#include "desktop/device/desktop_clipboard.hpp"

#include <SDL.h>

#include <memory>

namespace vialto::desktop {

std::string DesktopClipboard::GetText() const {
    if (!ThePhone().setup.attended) return _text;
    // SDL allocates the text, so SDL_free has to release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void DesktopClipboard::SetText(const std::string& text) {
    Record("set", {{"text", text}});
    _text = text;
    if (ThePhone().setup.attended) SDL_SetClipboardText(text.c_str());
}

}  // namespace vialto::desktop
