#pragma once

#include <memory>
#include <utility>

#include "framework/archive/archive.hpp"

namespace vialto::nimbra {

class IAsyncDBConnection;

/// One SQLite database file. Its operations are in "framework/archive/db_connection.hpp".
class ISqliteArchive : public IArchive {
public:
    /// A new connection, at once: the file is opened by the first operation. It outlives `Dispose`.
    virtual std::shared_ptr<IAsyncDBConnection> EstablishAsync() = 0;
};

class SqliteArchiveImpl final : public ISqliteArchive {
public:
    explicit SqliteArchiveImpl(ArchiveLocation location) : _location(std::move(location)) {}

    std::shared_ptr<IAsyncDBConnection> EstablishAsync() override;
    const Path& FilePath() const override { return _location.file; }
    void Dispose() override;

private:
    ArchiveLocation _location;
    bool _isDisposed = false;
};

}  // namespace vialto::nimbra
