#include "framework/runtime/setting_store.hpp"

#include <mutex>

#include "base/immortal.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "framework/logging/logger.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra {
namespace {

struct Store {
    /// A logger that is first used on a worker loads its settings there. Recursive, as a constructor may load others.
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<ISettings>> owned;
    OrderedMap<std::type_index, ISettings*> current;

    ISettings& Put(const std::type_info& type, std::shared_ptr<ISettings> settings) {
        const std::scoped_lock lock(mutex);
        ISettings& stored = *owned.emplace_back(std::move(settings));
        current[std::type_index(type)] = &stored;
        return stored;
    }
};

Store& TheStore() {
    static Immortal<Store> store;
    return *store;
}

}  // namespace

std::string ISettings::ToString() const {
    std::vector<std::string> lines;
    for (const SettingField& field : Fields()) lines.push_back(field.name + ": " + field.text);
    return Join(lines, "\n");
}

std::string ISettings::TypeName() const {
    return TypeNameOf(*this);
}

void SettingStore::Register(const std::type_info& type, std::shared_ptr<ISettings> settings) {
    if (!settings) return;
    TheStore().Put(type, std::move(settings));
    GameServiceLogger::Default().Info("注册Settings配置：" + SimpleName(type));
}

ISettings& SettingStore::Resolve(const std::type_info& type, std::shared_ptr<ISettings> (*make)()) {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    const auto found = store.current.find(std::type_index(type));
    return found != store.current.end() ? *found->second : store.Put(type, make());
}

std::vector<const ISettings*> SettingStore::GetAllSettings() {
    const std::scoped_lock lock(TheStore().mutex);
    std::vector<const ISettings*> all;
    for (const auto& [type, settings] : TheStore().current) all.push_back(settings);
    return all;
}

}  // namespace vialto::nimbra
