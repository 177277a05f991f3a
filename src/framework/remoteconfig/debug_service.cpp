/*
 * Registers the debug source, copies the configured defaults into it and logs them, without
 * awaiting anything.
 */
#include "framework/remoteconfig/debug_service.hpp"

#include <fmt/format.h>

namespace vialto::nimbra::remoteconfig {

Task<> DebugService::OnInitializing() {
    MainModule().Register(RemoteSource::Debug, *this);
    const auto& entries = MainModule().PackageSettings().ConfigList;
    _values = LocalValues(entries);
    // Walks the settings rather than `_values`, so a key listed twice is logged twice, though only
    // its later text is served.
    for (const DefaultConfigValue& entry : entries) {
        Log(fmt::format("[Local]{}:{}", entry.Key, entry.Text()), LogLevel::Debug);
    }
    SetStatus(Status::Initialized);
    co_return;
}

}  // namespace vialto::nimbra::remoteconfig
