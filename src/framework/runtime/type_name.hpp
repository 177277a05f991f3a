#pragma once

#include <string>
#include <typeinfo>

namespace vialto::nimbra {

/// A compiler's symbol as it is written in code; the symbol itself if it isn't mangled.
std::string Demangle(const char* symbol);

/// A type's name without namespaces, enclosing classes or template arguments.
std::string SimpleName(const std::type_info& type);

/// The simple name of an object's most derived type.
template <class T>
std::string TypeNameOf(const T& object) {
    return SimpleName(typeid(object));
}

}  // namespace vialto::nimbra
