#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vialto::platform {

enum class WebPanelStyle { ReadOnly = 1, AgreeOrRefuse = 2 };
enum class WebPanelAction { Close, Agree, Reject };

/// The phone's own view of a web page, over the app. It stays until it is destroyed, which may happen inside its
/// callback. Main thread only.
class IWebPanel {
public:
    virtual ~IWebPanel() = default;

    virtual void LoadUrl(const std::string& url) = 0;
};

class IWebPanels {
public:
    /// Hears of the buttons that the player presses, on any thread.
    using Callback = std::function<void(WebPanelAction)>;

    virtual ~IWebPanels() = default;

    /// The margins are screen pixels that the panel leaves free.
    virtual std::unique_ptr<IWebPanel> Open(WebPanelStyle style, int marginTop, int marginBottom,
                                            Callback callback) = 0;
};

}  // namespace vialto::platform
