#include "framework/archive/archive_registry.hpp"

#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_intent.hpp"
#include "framework/archive/db_connection.hpp"
#include "framework/archive/object_file.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {
namespace {

/// One archive on its way from being made to being handed out.
class Loader {
public:
    explicit Loader(std::shared_ptr<IArchive> archive)
        : _archive(std::move(archive)), _unapplied(std::dynamic_pointer_cast<ILoadable>(_archive)) {}

    void LoadNow() {
        if (!_unapplied) return;
        ArchiveIo::WaitFor(_archive->FilePath());
        _unapplied->LoadingOnBackground();
    }

    void LoadInBackground() {
        if (!_unapplied) return;
        _loading = ArchiveIo::Run(_archive->FilePath(), [archive = _unapplied] { archive->LoadingOnBackground(); });
    }

    /// Running for as long as `Value` may block.
    Task<> LoadingTask() const { return _unapplied ? _loading : Task<>(); }

    /// The archive with its load applied.
    std::shared_ptr<IArchive> Value() {
        if (const auto archive = std::exchange(_unapplied, nullptr)) {
            ArchiveIo::WaitFor(_archive->FilePath());
            archive->PostLoading();
        }
        return _archive;
    }

private:
    std::shared_ptr<IArchive> _archive;
    std::shared_ptr<ILoadable> _unapplied;
    Task<> _loading;
};

/// The folder belongs to the key, so that an archive of another data folder, such as a test's before, is never handed
/// out for one of this.
using Key = std::tuple<ArchiveKind, std::string, Path>;

std::map<Key, std::shared_ptr<Loader>>& CachedArchives() {
    static Immortal<std::map<Key, std::shared_ptr<Loader>>> cached;
    return *cached;
}

/// Dropping the folders also keeps every name inside the archives' own.
Key KeyOf(ArchiveKind kind, std::string_view archive) {
    RuntimeChecker::CheckMainThread();
    std::string_view name = archive.substr(archive.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    if (IsBlank(name)) throw std::invalid_argument(fmt::format("Invalidated archive name :{}", archive));
    return {kind, std::string(name), ArchiveLocation::RootDir(kind)};
}

std::shared_ptr<Loader> FindOrLoad(const ArchiveCreator& creator, std::string_view archive, void (Loader::*load)()) {
    const Key key = KeyOf(creator.kind, archive);
    if (const auto found = CachedArchives().find(key); found != CachedArchives().end()) return found->second;
    const auto location = ArchiveLocation::Of(creator.kind, std::get<1>(key), creator.customExtension);
    // Before the launch's completion, which brings drafts into place only for archives that the app opens.
    ClaimArchive(location);
    ArchiveBatch::CompleteInterrupted();

    try {
        Files::System().CreateFolders(location.file.parent_path());
    } catch (const FileError& error) {
        Log::Error(error.what());  // The archive still serves from memory, and each write tries again.
    }
    const auto loader = std::make_shared<Loader>(creator.createInstance(location));
    std::invoke(load, *loader);
    return CachedArchives()[key] = loader;
}

}  // namespace

std::shared_ptr<IArchive> ArchiveRegistry::Get(const ArchiveCreator& creator, std::string_view archive) {
    return FindOrLoad(creator, archive, &Loader::LoadNow)->Value();
}

Task<std::shared_ptr<IArchive>> ArchiveRegistry::GetAsync(ArchiveCreator creator, std::string archive) {
    const auto loader = FindOrLoad(creator, archive, &Loader::LoadInBackground);
    if (loader->LoadingTask().IsRunning()) co_await loader->LoadingTask();
    co_return loader->Value();
}

void ArchiveRegistry::Delete(const ArchiveCreator& creator, std::string_view archive) {
    const Key key = KeyOf(creator.kind, archive);
    CachedArchives().erase(key);

    const auto location = ArchiveLocation::Of(creator.kind, std::get<1>(key), creator.customExtension);
    ClaimArchive(location);  // An archive that the app deletes is one of its own, as one that it opens is.
    ArchiveBatch::CompleteInterrupted();
    ArchiveIo::WaitFor(location.file);
    ArchiveIo::Forgive(location.file);
    ArchiveBatch::Forgive(location.file);
    if (creator.kind == ArchiveKind::Sqlite) {
        AsyncDBConnection::DeleteDatabase(location.file);
    } else if (creator.kind == ArchiveKind::Preference) {
        PreferenceFile::ForgetObjectsOf(location.file);
        // The file that wins at load goes last, so that being cut short here brings nothing else back.
        Files::System().Remove(location.file);
        Files::System().Remove(location.backup);
    } else {
        ObjectFile::ForgetUnwritten(location.file);
        ObjectFile::Remove(location);
    }
}

void ArchiveRegistry::ReleaseArchive(const ArchiveLocation& location) {
    RuntimeChecker::CheckMainThread();
    CachedArchives().erase({location.kind, location.name, location.file.parent_path()});
}

}  // namespace vialto::nimbra
