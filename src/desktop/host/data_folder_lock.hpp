#pragma once

#include "base/files.hpp"

namespace vialto::desktop {

/// Keeps a second instance of the game off a data folder. The lock leaves no file, and ends with the process.
class DataFolderLock {
public:
    /// Makes the folder if need be. Throws `LaunchError` if it is in use or cannot be written.
    explicit DataFolderLock(const Path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int _descriptor = -1;
};

}  // namespace vialto::desktop
