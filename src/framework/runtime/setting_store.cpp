#include "framework/runtime/setting_store.hpp"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <vector>

#include "base/immortal.hpp"
#include "base/text.hpp"
#include "framework/logging/logger.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra {
namespace {

struct Store {
    /// A logger that is first used on a worker loads its settings there. Recursive, as a constructor may load others.
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<ISettings>> owned;
    struct Entry {
        std::type_index type;
        ISettings* settings;
        bool registered;
    };
    /// In the order of the store, which is the order in which the types' first registrations came; a type that was
    /// never registered stands where it was first loaded.
    std::vector<Entry> current;

    Entry* Find(const std::type_info& type) {
        const auto found = std::ranges::find(current, std::type_index(type), &Entry::type);
        return found != current.end() ? &*found : nullptr;
    }

    /// An object that was only loaded with its defaults, as the framework's own settings are by the log line of the
    /// very first registration, gives up its place to its type's first registration.
    ISettings& Put(const std::type_info& type, std::shared_ptr<ISettings> settings, bool registering) {
        const std::scoped_lock lock(mutex);
        ISettings& stored = *owned.emplace_back(std::move(settings));
        Entry* entry = Find(type);
        if (entry && registering && !entry->registered) {
            current.erase(current.begin() + (entry - current.data()));
            entry = nullptr;
        }
        if (!entry) entry = &current.emplace_back(Entry{.type = type, .settings = nullptr, .registered = false});
        entry->settings = &stored;
        entry->registered = entry->registered || registering;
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
    TheStore().Put(type, std::move(settings), /*registering=*/true);
    GameServiceLogger::Default().Info("注册Settings配置：" + SimpleName(type));
}

ISettings& SettingStore::Resolve(const std::type_info& type, std::shared_ptr<ISettings> (*make)()) {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    const Store::Entry* found = store.Find(type);
    return found ? *found->settings : store.Put(type, make(), /*registering=*/false);
}

std::vector<const ISettings*> SettingStore::GetAllSettings() {
    const std::scoped_lock lock(TheStore().mutex);
    std::vector<const ISettings*> all;
    for (const Store::Entry& entry : TheStore().current) all.push_back(entry.settings);
    return all;
}

}  // namespace vialto::nimbra
