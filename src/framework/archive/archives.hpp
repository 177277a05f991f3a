#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <boost/core/demangle.hpp>

#include "base/immortal.hpp"
#include "base/task.hpp"
#include "framework/archive/archive_registry.hpp"
#include "framework/archive/basic_object_archive.hpp"
#include "framework/archive/object_archive.hpp"
#include "framework/archive/preference_archive.hpp"
#include "framework/archive/sqlite_archive.hpp"

namespace vialto::nimbra {

/// Opens the app's stores by interface and name, and hands out the same object until it is disposed or deleted.
///
///     auto user = Archives::GetArchive<IPreferenceArchive>("key_user_config");
///     auto record = co_await Archives::GetJsonArchiveAsync<Record>("key_record");
///
/// Folders and the last extension are dropped from a name. A file that is missing or unreadable gives an empty
/// archive. Asking for a cached name with another record type throws `std::bad_cast`. Main thread only.
class Archives {
public:
    /// Reads the file inside the call.
    template <class Interface>
    static std::shared_ptr<Interface> GetArchive(std::string_view archive) {
        return Cast<Interface>(ArchiveRegistry::Get(CreatorOf<Interface>(), archive));
    }

    /// Reads the file in the background. Errors come through the task.
    template <class Interface>
    static Task<std::shared_ptr<Interface>> GetArchiveAsync(std::string archive) {
        co_return Cast<Interface>(co_await ArchiveRegistry::GetAsync(CreatorOf<Interface>(), std::move(archive)));
    }

    template <class T>
    static std::shared_ptr<IJsonArchive<T>> GetJsonArchive(std::string_view archive) {
        return GetArchive<IJsonArchive<T>>(archive);
    }

    template <class T>
    static Task<std::shared_ptr<IJsonArchive<T>>> GetJsonArchiveAsync(std::string archive) {
        return GetArchiveAsync<IJsonArchive<T>>(std::move(archive));
    }

    /// Forgets the archive and deletes its file and backup. An object handed out before goes on working.
    template <class Interface>
    static void DeleteArchive(std::string_view archive) {
        ArchiveRegistry::Delete(CreatorOf<Interface>(), archive);
    }

    /// From now on `IObjectArchive<T>` opens files with `extension`, dot included, through `delegate`. Throws
    /// `std::invalid_argument` for an extension that the archives give the files they put beside their own.
    template <class T>
    static void RegisterObjectArchiveCreator(std::string extension,
                                             std::shared_ptr<IObjectArchiveDelegate<T>> delegate) {
        ArchiveLocation::RegisterCustomExtension(extension);
        const auto create = [delegate](ArchiveLocation location) {
            return std::make_shared<CustomObjectArchive<T>>(std::move(location), delegate);
        };
        CustomCreator<IObjectArchive<T>>() = ArchiveCreator{ArchiveKind::Custom, create, std::move(extension)};
    }

private:
    template <class Archive>
    static ArchiveCreator BuiltIn(ArchiveKind kind) {
        return {kind, [](ArchiveLocation location) { return std::make_shared<Archive>(std::move(location)); }, {}};
    }

    template <class T, ArchiveKind Kind>
    static ArchiveCreator EncodedCreator(const IEncodedArchive<T, Kind>*) {
        return BuiltIn<EncodedArchive<T, Kind>>(Kind);
    }

    template <class Interface>
    static std::optional<ArchiveCreator>& CustomCreator() {
        static Immortal<std::optional<ArchiveCreator>> creator;
        return *creator;
    }

    template <class Interface>
    static ArchiveCreator CreatorOf() {
        if constexpr (std::is_same_v<Interface, IPreferenceArchive>) {
            return BuiltIn<PreferenceArchive>(ArchiveKind::Preference);
        } else if constexpr (std::is_same_v<Interface, ISqliteArchive>) {
            return BuiltIn<SqliteArchiveImpl>(ArchiveKind::Sqlite);
        } else if constexpr (requires(Interface* tag) { EncodedCreator(tag); }) {
            return EncodedCreator(static_cast<Interface*>(nullptr));
        } else {
            if (const auto& creator = CustomCreator<Interface>()) return *creator;
            throw std::out_of_range(boost::core::demangle(typeid(Interface).name()) + "'s creator not found.");
        }
    }

    template <class Interface>
    static std::shared_ptr<Interface> Cast(const std::shared_ptr<IArchive>& archive) {
        return {archive, &dynamic_cast<Interface&>(*archive)};
    }
};

}  // namespace vialto::nimbra
