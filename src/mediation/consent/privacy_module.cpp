#include "mediation/consent/privacy_module.hpp"

#include "framework/consent/privacy.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::admux {

bool PrivacyModule::IsPrivacyRefused() {
    const auto* privacy = nimbra::N::Resolve<nimbra::IPrivacy>();
    return privacy && privacy->PrivacyIsRefused();
}

}  // namespace vialto::admux
