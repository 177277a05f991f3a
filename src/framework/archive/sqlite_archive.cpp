/*
 * Hands out connections to one database file until the archive is disposed, which also releases
 * its location in the registry. Connections already handed out are not touched.
 */
#include "framework/archive/sqlite_archive.hpp"

#include "framework/archive/archive_registry.hpp"
#include "framework/archive/db_connection.hpp"

namespace vialto::nimbra {

std::shared_ptr<IAsyncDBConnection> SqliteArchiveImpl::EstablishAsync() {
    RuntimeChecker::CheckNotDisposed(_isDisposed);
    return std::make_shared<AsyncDBConnection>(_location.file);
}

void SqliteArchiveImpl::Dispose() {
    _isDisposed = true;
    ArchiveRegistry::ReleaseArchive(_location);
}

}  // namespace vialto::nimbra
