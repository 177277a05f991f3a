#pragma once

#include <string>

#include "desktop/web_panel/web_page.hpp"
#include "engine/ui/kit/kit.hpp"
#include "platform/web_panel.hpp"

namespace vialto::desktop {

/// A page of scrolling text over the whole game, with the buttons "close" and, by its style, "agree" and "refuse".
class WebPanelView final : public Component {
public:
    /// On a canvas of its own, which outlasts scenes and pauses. The margins are screen pixels.
    static WebPanelView& Create(platform::WebPanelStyle style, int marginTop, int marginBottom);

    /// The width of a block's text on the sheet.
    static constexpr float kTextWidth = 1000 - 4 * 36;
    /// What a block shows, and in which style: a list's item gets its bullet.
    static std::string ShownText(const WebPage::Block& block);
    static const TextStyle& StyleOf(WebPage::Kind kind);

    void ShowLoading();
    void ShowPage(const WebPage& page);

    Event<platform::WebPanelAction> Pressed;

private:
    void Build(platform::WebPanelStyle style, Insets margins);
    void AddAnswerButtons(SceneObject& sheet);
    void AddBlock(const WebPage::Block& block);

    Handle<Label> _title;
    Handle<ScrollView> _scroll;
    Handle<SceneObject> _spinner;
};

}  // namespace vialto::desktop
