#pragma once

#include <memory>
#include <string>
#include <string_view>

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
    const std::shared_ptr<nimbra::IPreferenceArchive>& SharedArchive() const { return _archive; }

    /// A value stored as another type is damage of that key alone: it is logged and forgotten, and reads as absent.
    template <class T>
    T ReadKey(std::string_view key, T whenAbsent) const;
    template <class T>
    void WriteKey(std::string_view key, const T& value);

    /// A stored count, which is never below 0.
    int ReadCount(std::string_view key, int whenAbsent) const;
    /// Adds to a stored count and gives the sum, which stops at 0 and at the largest int.
    int AddToInt(const std::string& key, int delta, int whenAbsent = 0);

private:
    std::shared_ptr<nimbra::IPreferenceArchive> _archive;
};

}  // namespace vialto::game
