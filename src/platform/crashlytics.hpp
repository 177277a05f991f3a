#pragma once

#include <string>

namespace vialto::platform {

/// The crash reporter. Usable once `IFirebaseApp` has passed its check. Main thread only.
class ICrashlytics {
public:
    virtual ~ICrashlytics() = default;

    /// Attaches a value to every later crash report. May throw.
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

}  // namespace vialto::platform
