#pragma once

#include <optional>
#include <vector>

#include "framework/analysis/event_info.hpp"
#include "framework/archive/object_archive.hpp"

namespace vialto::nimbra {

/// Events that the app's native side recorded on its own.
struct NativeEventBackups {
    std::vector<EventInfo> eventList;
};

/// Reads the file that the native side writes: `[{"EventName": …, "IsSensitivity": …, "params": {…}}, …]`.
class CustomEventBackupArchive final : public IObjectArchiveDelegate<NativeEventBackups> {
public:
    void ObjectSerialize(const Path& /*filePath*/, const std::optional<NativeEventBackups>& /*data*/) override {}

    /// A file that can't be read is logged and gives nothing.
    std::optional<NativeEventBackups> DeserializeObject(const Path& filePath) override;
};

}  // namespace vialto::nimbra
