#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/task.hpp"
#include "framework/archive/archive.hpp"

namespace vialto::nimbra {

/// How to make the archives of one interface.
struct ArchiveCreator {
    ArchiveKind kind;
    std::function<std::shared_ptr<IArchive>(ArchiveLocation)> createInstance;
    std::string customExtension;
};

/// The part of `Archives` that doesn't depend on the interface asked for. Callers use `Archives`.
class ArchiveRegistry {
public:
    static std::shared_ptr<IArchive> Get(const ArchiveCreator& creator, std::string_view archive);
    static Task<std::shared_ptr<IArchive>> GetAsync(ArchiveCreator creator, std::string archive);
    static void Delete(const ArchiveCreator& creator, std::string_view archive);

    /// For an archive that is being disposed: forgets whatever is cached under its kind and name.
    static void ReleaseArchive(const ArchiveLocation& location);
};

}  // namespace vialto::nimbra
