#pragma once

#include <memory>
#include <typeinfo>

#include "base/immortal.hpp"

namespace vialto::platform {

namespace detail {

template <class Interface>
std::shared_ptr<Interface>& Slot() {
    static Immortal<std::shared_ptr<Interface>> slot;
    return *slot;
}

[[noreturn]] void ThrowMissing(const std::type_info& interface);

}  // namespace detail

/// Makes `service` the implementation of `Interface`: a stand-in on the desktop, the real SDK on a phone. Services are
/// provided before start-up and stay for the process.
template <class Interface>
void Provide(std::type_identity_t<std::shared_ptr<Interface>> service) {
    detail::Slot<Interface>() = std::move(service);
}

/// The implementation of `Interface`, or null where this platform has none.
template <class Interface>
Interface* Find() {
    return detail::Slot<Interface>().get();
}

/// The implementation of `Interface`. Throws `std::logic_error` if none was provided.
template <class Interface>
Interface& Get() {
    Interface* service = Find<Interface>();
    if (!service) detail::ThrowMissing(typeid(Interface));
    return *service;
}

}  // namespace vialto::platform
