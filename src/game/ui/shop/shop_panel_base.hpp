#pragma once

#include <string>
#include <vector>

#include "base/subscription.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/shell/base_panel.hpp"
#include "game/ui/shop/navigation_button.hpp"

namespace vialto::game {

class ShopSubView;

/// What both forms of the skin shop share: the coins, the tabs, the pages and the way out.
class ShopPanelBase : public BasePanel {
public:
    /// From the push's begin callback. `unlockIndex` is a skin of the start page to point out, or -1. An opener on the
    /// home screen has raised `HomeController::AudioMask`, which the shop lowers when it goes.
    void Init(bool isHome, int startPage, int unlockIndex);

protected:
    static constexpr float kTabPitch = 334;

    /// Where a form of the shop adds what is its own.
    struct Frame {
        Ui<UiRect> title;
        Ui<UiRect> tabs;
        /// The parent of the pages, each of which covers it.
        Ui<UiRect> pages;
        Ui<UiRect> topBar;
    };

    explicit ShopPanelBase(const char* initLog) : _initLog(initLog) {}

    Frame BuildFrame(const ShopTabButton::Look& tabLook);
    /// Brings the page `PageIndex` into view.
    virtual void ShowPage() = 0;

    int PageIndex() const { return _pageIndex; }
    const char* PageToStr() const;
    const std::vector<Handle<ShopSubView>>& ShopViews() const { return _shopViews; }
    void OnClickGoldIcon();
    /// Grants the coins that an ad has earned.
    void OnGetCoin(const std::string& from);
    /// Once the page that it opens on has its tiles.
    bool IsFilledIn() const override;

private:
    void OnTeardown() override;

    void RenderPage(int locationIndex);
    void OnPageChanged(int index);
    void OnGoldChanged(int amount);
    static void Close();

    const char* _initLog;
    Handle<kit::Counter> _gold;
    std::vector<Handle<ShopSubView>> _shopViews;
    std::vector<Handle<NavigationButton>> _navigationBars;
    std::vector<Subscription> _listeners;
    bool _isHome = false;
    int _pageIndex = 0;
};

}  // namespace vialto::game
