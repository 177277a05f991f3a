/*
 * Keeps one list of all drawables, which construction and destruction maintain, and sorts it back
 * to front only when it is next asked for. Changes of layer or order merely mark it unsorted.
 */
#include "engine/render/drawable.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/immortal.hpp"

namespace vialto {
namespace {

struct Registry {
    std::vector<Drawable*> drawables;
    int64_t nextSerial = 0;
    bool sorted = true;
};

Registry& TheRegistry() {
    static Immortal<Registry> registry;
    return *registry;
}

}  // namespace

Drawable::Drawable(SortingLayer layer, int order) : _layer(layer), _order(order), _serial(TheRegistry().nextSerial++) {
    TheRegistry().drawables.push_back(this);
    TheRegistry().sorted = false;
}

Drawable::~Drawable() {
    // Removing an entry leaves the rest in order, so the list need not be sorted again.
    std::erase(TheRegistry().drawables, this);
}

void Drawable::SetLayer(SortingLayer layer) {
    if (std::exchange(_layer, layer) != layer) TheRegistry().sorted = false;
}

void Drawable::SetSortingOrder(int order) {
    if (std::exchange(_order, order) != order) TheRegistry().sorted = false;
}

bool Drawable::IsInFrontOf(const Drawable& other) const {
    // Serials are unique, so no two drawables tie, and an unstable sort still gives one definite
    // order.
    return std::tie(_layer, _order, _serial) > std::tie(other._layer, other._order, other._serial);
}

const std::vector<Drawable*>& Drawable::All() {
    Registry& registry = TheRegistry();
    if (!std::exchange(registry.sorted, true)) {
        std::ranges::sort(registry.drawables, [](const Drawable* a, const Drawable* b) { return b->IsInFrontOf(*a); });
    }
    return registry.drawables;
}

}  // namespace vialto
