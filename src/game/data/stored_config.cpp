#include "game/data/stored_config.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/archive/archives.hpp"

namespace vialto::game {

StoredConfig::StoredConfig(const std::string& archiveName)
    : _archive(nimbra::Archives::GetArchive<nimbra::IPreferenceArchive>(archiveName)) {}

int StoredConfig::AddToInt(const std::string& key, int delta, int whenAbsent) {
    using Limits = std::numeric_limits<int>;
    const int64_t exact = int64_t{_archive->GetInt(key, whenAbsent)} + delta;
    const int sum = static_cast<int>(std::clamp<int64_t>(exact, Limits::min(), Limits::max()));
    _archive->SetInt(key, sum);
    return sum;
}

}  // namespace vialto::game
