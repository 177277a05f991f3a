#pragma once

#include "base/files.hpp"

namespace vialto::test {

/// A new empty folder, removed with all in it once the workers are idle.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const Path& Get() const { return _path; }
    Path operator/(const Path& name) const { return _path / name; }

private:
    Path _path;
};

}  // namespace vialto::test
