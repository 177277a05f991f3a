/*
 * Turns a type's runtime symbol into its short name, by demangling it and then cutting off
 * template arguments and qualifiers.
 */
#include "framework/runtime/type_name.hpp"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace vialto::nimbra {

std::string Demangle(const char* symbol) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : symbol;
}

std::string SimpleName(const std::type_info& type) {
    std::string name = Demangle(type.name());
    // The arguments go first, as they may hold colons of their own: a::B<c::D> becomes a::B, and
    // then B.
    name = name.substr(0, name.find('<'));
    const size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace vialto::nimbra
