#pragma once

#include <memory>
#include <string>

namespace vialto::nimbra {
class IPreferenceArchive;
}

namespace vialto::game {

/// Base of the typed fronts over one preference archive each. They keep no copy of its values.
class StoredConfig {
public:
    StoredConfig(const StoredConfig&) = delete;
    StoredConfig& operator=(const StoredConfig&) = delete;

protected:
    explicit StoredConfig(const std::string& archiveName);
    ~StoredConfig() = default;

    nimbra::IPreferenceArchive& Archive() const { return *_archive; }

    /// Adds to a stored integer and gives the sum, which stops at the ends of the range.
    int AddToInt(const std::string& key, int delta, int whenAbsent = 0);

private:
    std::shared_ptr<nimbra::IPreferenceArchive> _archive;
};

}  // namespace vialto::game
