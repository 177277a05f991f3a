#pragma once

#include "desktop/stand_in.hpp"
#include "platform/crashlytics.hpp"

namespace vialto::desktop {

/// Journals custom keys, and reports no crashes.
class DesktopCrashlytics final : public platform::ICrashlytics, public StandIn {
public:
    explicit DesktopCrashlytics(Phone& phone) : StandIn(phone, "crashlytics") {}

    void SetCustomKey(const std::string& key, const std::string& value) override;
};

}  // namespace vialto::desktop
