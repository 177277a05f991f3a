/*
 * Fills a scrolling grid with the skins of one kind and keeps its tiles current. `InitView`
 * subscribes to changes of that kind, `LoadView` asks for the icons, and `Fill` makes and updates
 * the tiles once they are there. `RefreshView` updates the existing tiles in place, and
 * `ReleaseView` gives up subscription and icons.
 */
#include "game/ui/shop/shop_sub_view.hpp"

#include <algorithm>
#include <utility>

#include "game/data/game_archive.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game {

namespace {

constexpr GridOptions kGrid{.cell = {300, 368}, .columns = 3, .spacing = {26, 26}, .padding = Insets::Sides(0, 24)};

}  // namespace

void ShopSubView::OnCreate() {
    _content = kit::Scroll(Object());
    _content->Content().Object().Add<Grid>(kGrid);
}

void ShopSubView::InitView() {
    _skinChanged = GameArchive::Instance().ShopConfig().OnChanged(_kind.type).Subscribe([this](int) { RefreshView(); });
}

void ShopSubView::LoadView() {
    _icons.Load(_kind.atlas, [this] { Fill(); });
}

void ShopSubView::Fill() {
    LogUtils::ShopLog("fill " + Object().Name());
    const ShopSettings::Items items = ItemsInOrder();
    while (_shopItems.size() < items.size()) _shopItems.emplace_back(CreateButton(_content->Content().Object()));
    // Tiles are reused by later fills: 12 tiles for 10 skins leave the last two hidden, not
    // destroyed.
    for (size_t i = 0; i < _shopItems.size(); ++i) {
        _shopItems[i]->Object().SetActive(i < items.size());
        if (i < items.size()) _shopItems[i]->UpdateItem(*items[i], GetIcon(*items[i]));
    }
    // The pending index is reset as it is read, so a later fill does not start the twinkle again.
    Location(std::exchange(_pendingLocation, -1));
}

void ShopSubView::Location(int index) {
    if (index == -1) return;
    if (_shopItems.empty()) _pendingLocation = index;
    for (const auto& button : _shopItems) button->PlayUnlockEffect(button->ItemIndex() == index);
}

void ShopSubView::RefreshView() {
    for (const auto& button : _shopItems) {
        // Looked up by index and not by position, so each tile keeps its skin.
        const ShopAsset* item = ShopSettings::GetItem(_kind.type, button->ItemIndex());
        if (item) button->UpdateItem(*item, GetIcon(*item));
    }
    LogUtils::ShopLog("Refresh " + Object().Name());
}

void ShopSubView::ReleaseView() {
    _skinChanged.Reset();
    _icons.Release();
}

ShopSettings::Items ShopSubView::ItemsInOrder() const {
    ShopSettings::Items items = ShopSettings::GetItems(_kind.type);
    // Skins of equal `order` stay in the sequence in which `GetItems` gave them.
    std::ranges::stable_sort(items, {}, &ShopAsset::order);
    return items;
}

SpriteRef ShopSubView::GetIcon(const ShopAsset& item) const {
    return _icons.Get() ? _icons.Get()->FindByPrefix(item.IconName()) : nullptr;
}

}  // namespace vialto::game
