#pragma once

#include "desktop/stand_in.hpp"
#include "platform/web_panel.hpp"

namespace vialto::desktop {

/// Shows web pages as text in an overlay, and puts the maker's site, `assets/web/`, on the in-process backend.
class DesktopWebPanels final : public platform::IWebPanels, public StandIn {
public:
    explicit DesktopWebPanels(Phone& phone);

    std::unique_ptr<platform::IWebPanel> Open(platform::WebPanelStyle style, int marginTop, int marginBottom,
                                              Callback callback) override;

private:
    class Panel;

    void Serve(const std::string& call, const std::string& page);
};

}  // namespace vialto::desktop
