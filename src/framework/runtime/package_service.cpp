/*
 * Gives a service its guarded start, and sends its log lines through the owning package's logger
 * under the service's tag.
 */
#include "framework/runtime/package_service.hpp"

#include <fmt/format.h>

#include "framework/runtime/main_thread_sync_context.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra {

void ServiceBase::Init() {
    if (Enable() && CanStart()) Start([this] { return OnInitializing(); });
}

std::string ServiceBase::ServiceTag() const {
    return TypeNameOf(*this);
}

void ServiceBase::SetStatus(Status status) {
    // Checked here too, because a repeated status returns without reaching the check in
    // `ChangeStatus`.
    MainThreadSyncContext::CheckMainThreadContext();
    if (status != CurrentStatus()) ChangeStatus(status);
}

void ServiceBase::Log(std::string_view message, LogLevel level) const {
    const ILogger* logger = _owner.Logger();
    // Tested before formatting, so a filtered line costs no string work.
    if (!logger || !logger->Passes(level)) return;
    logger->Log(fmt::format("|{}:{}", LogUtils::ServiceTagWrapper(ServiceTag()), message), level);
}

}  // namespace vialto::nimbra
