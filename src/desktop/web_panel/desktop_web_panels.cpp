/*
 * Shows web pages in panels drawn by the desktop and serves the app's own pages from the assets
 * folder. Opening creates a view and a panel that steers it; loading fetches the address through
 * the platform's HTTP client and shows either the parsed page or an error page. Button presses
 * travel back from the view to the caller's callback.
 */
#include "desktop/web_panel/desktop_web_panels.hpp"

#include <array>
#include <utility>

#include "desktop/web_panel/web_panel_view.hpp"
#include "platform/http.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

constexpr int kOk = 200;
constexpr int kNotFound = 404;

WebPage ErrorPage(const std::string& reason) {
    return {"Page not available",
            {{WebPage::Kind::Paragraph, "The page could not be loaded. Please check your connection and try again."},
             {WebPage::Kind::Paragraph, reason}}};
}

}  // namespace

class DesktopWebPanels::Panel final : public platform::IWebPanel, public Mortal {
public:
    Panel(DesktopWebPanels& owner, WebPanelView& view, Callback callback) : _owner(owner), _view(view) {
        view.Pressed.Subscribe(*this, [this, callback = std::move(callback)](platform::WebPanelAction action) {
            // Indexed by the value of `WebPanelAction`, so the order must match that enum. A value
            // beyond the three throws in `at`.
            constexpr std::array kNames{"close", "agree", "refuse"};
            _owner->Record(kNames.at(static_cast<size_t>(action)));
            callback(action);
        });
    }

    // The panel owns its view: dropping the panel takes the view down. Both handles are checked,
    // since the owner or the view may have gone first.
    ~Panel() override {
        if (_owner) _owner->Record("destroy");
        if (_view) _view->Object().DestroyNow();
    }

    void LoadUrl(const std::string& url) override {
        _owner->Record("load", {{"url", url}});
        _view->ShowLoading();
        // Ends the former load first, so that its late response cannot replace the page asked for
        // now.
        _loading.Stop();
        _loading = Load(url);
    }

private:
    // Takes the address by value, because the coroutine goes on after the argument of `LoadUrl`
    // may be gone.
    Task<> Load(std::string url) {
        // Prepared as a failure, which is what the error page shows if the call is to fail. If it
        // is silent, the panel goes on showing that it is loading.
        platform::HttpResponse response{.error = platform::HttpError::Other, .errorText = "The panel has failed"};
        if (co_await _owner->Ask("load", {})) {
            response = co_await platform::Get<platform::IHttpClient>().SendAsync({.url = url});
        }
        // The view may have been destroyed during the waits above.
        if (_view)
            _view->ShowPage(response.Succeeded() ? WebPage::Parse(response.body) : ErrorPage(response.errorText));
    }

    Handle<DesktopWebPanels> _owner;
    Handle<WebPanelView> _view;
    Task<> _loading;
};

DesktopWebPanels::DesktopWebPanels(Phone& phone) : StandIn(phone, "web_panel") {
    Serve("terms", "terms");
    Serve("privacy", "privacy");
    Serve("privacy_version", "privacy-version");
}

// One page name gives both file and path: "privacy-version" is read from
// "web/privacy-version.html" and served at "/privacy-version". The other name identifies the
// route.
void DesktopWebPanels::Serve(const std::string& call, const std::string& page) {
    const Path file = ThePhone().setup.assetsFolder / "web" / (page + ".html");
    const auto answer = [file](const Url& /*url*/, const std::string& /*body*/) {
        // Read on each request, so an edited page shows at the next load. A missing file becomes a
        // 404 with an empty body.
        const std::optional<std::string> html = Files::ReadIfExists(file);
        return platform::HttpResponse{.status = html ? kOk : kNotFound, .body = html.value_or("")};
    };
    ThePhone().backend.Add({.name = call, .path = "/" + page, .answer = answer});
}

std::unique_ptr<platform::IWebPanel> DesktopWebPanels::Open(platform::WebPanelStyle style, int marginTop,
                                                            int marginBottom, Callback callback) {
    Record("open", {{"style", static_cast<int>(style)}, {"margin_top", marginTop}, {"margin_bottom", marginBottom}});
    return std::make_unique<Panel>(*this, WebPanelView::Create(style, marginTop, marginBottom), std::move(callback));
}

}  // namespace vialto::desktop
