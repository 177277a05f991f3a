/*
 * Gives derived configs typed reads and writes over one preference archive. The counting helpers
 * go through the same two templates and keep counts from falling below 0.
 */
#include "game/data/stored_config.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "framework/archive/archives.hpp"
#include "framework/archive/preference_archive.hpp"

namespace vialto::game {

StoredConfig::StoredConfig(const std::string& archiveName)
    : _archive(nimbra::Archives::GetArchive<nimbra::IPreferenceArchive>(archiveName)) {}

template <class T>
T StoredConfig::ReadKey(std::string_view key, T whenAbsent) const {
    return nimbra::ReadOrForget(*_archive, key, std::move(whenAbsent));
}

template <class T>
void StoredConfig::WriteKey(std::string_view key, const T& value) {
    nimbra::WriteReplacing(*_archive, key, value);
}

// The templates are defined in this source file, so derived classes elsewhere can link only with
// the types listed here. A further type needs a line for reading and one for writing.
template bool StoredConfig::ReadKey(std::string_view, bool) const;
template int StoredConfig::ReadKey(std::string_view, int) const;
template float StoredConfig::ReadKey(std::string_view, float) const;
template int64_t StoredConfig::ReadKey(std::string_view, int64_t) const;
template std::string StoredConfig::ReadKey(std::string_view, std::string) const;
template void StoredConfig::WriteKey(std::string_view, const bool&);
template void StoredConfig::WriteKey(std::string_view, const int&);
template void StoredConfig::WriteKey(std::string_view, const float&);
template void StoredConfig::WriteKey(std::string_view, const int64_t&);
template void StoredConfig::WriteKey(std::string_view, const std::string&);

int StoredConfig::ReadCount(std::string_view key, int whenAbsent) const {
    // A negative stored value or default reads as 0; the archive itself is not corrected.
    return std::max(ReadKey(key, whenAbsent), 0);
}

int StoredConfig::AddToInt(const std::string& key, int delta, int whenAbsent) {
    // Added in 64 bits, because the sum of two ints may not fit in an int.
    const int64_t exact = int64_t{ReadCount(key, whenAbsent)} + delta;
    // With 3 stored, a delta of -5 gives -2 and stores 0. Adding 1 to the largest int leaves it
    // unchanged.
    const int sum = static_cast<int>(std::clamp<int64_t>(exact, 0, std::numeric_limits<int>::max()));
    WriteKey(key, sum);
    return sum;
}

}  // namespace vialto::game
