/*
 * Shows one page at a time by switching the pages' contents on and off instead of moving them; the
 * active tab gets another sprite and sits 8 units higher than the rest.
 */
#include "game/ui/shop/shop_panel_new.hpp"

#include <utility>

#include "game/data/language_settings.hpp"
#include "game/ui/shop/shop_sub_view.hpp"
#include "game/ui/tools/ui_tools.hpp"

namespace vialto::game {

void ShopPanelNew::OnCreate() {
    BasePanel::OnCreate();
    const Frame frame = BuildFrame({.sprite = {{kit::Art("ui/button_blue"), kit::Art("ui/button_slate")}},
                                    .position = {{Vec2(0, 8), Vec2(0, 0)}}});
    const auto title = kit::Text<LightSweepText>(frame.title, "", theme::kDisplay).Fill();
    title->SetFontSize(110);
    title->UpdateText(LanguageSettings::GetLocalContent("General_Text_Collection"));
}

void ShopPanelNew::ShowPage() {
    for (size_t page = 0; page < ShopViews().size(); ++page) {
        // Switches the scroll view, not the page object around it.
        ShopViews()[page]->SubViewContent().SetActive(std::cmp_equal(page, PageIndex()));
    }
}

}  // namespace vialto::game
