/*
 * Turns a failed service lookup into a `std::logic_error` whose message gives the interface's
 * readable, demangled name.
 */
#include "platform/services.hpp"

#include <stdexcept>

#include <boost/core/demangle.hpp>

namespace vialto::platform {

void detail::ThrowMissing(const std::type_info& interface) {
    throw std::logic_error("This platform provides no " + boost::core::demangle(interface.name()) + ".");
}

}  // namespace vialto::platform
