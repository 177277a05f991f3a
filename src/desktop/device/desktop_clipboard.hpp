#pragma once

#include "desktop/stand_in.hpp"
#include "platform/clipboard.hpp"

namespace vialto::desktop {

/// The desktop's clipboard when there is a window, else one of its own.
class DesktopClipboard final : public platform::IClipboard, public StandIn {
public:
    explicit DesktopClipboard(Phone& phone) : StandIn(phone, "clipboard") {}

    std::string GetText() const override;
    void SetText(const std::string& text) override;

private:
    std::string _text;
};

}  // namespace vialto::desktop
