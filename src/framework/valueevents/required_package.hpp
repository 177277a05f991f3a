#pragma once

#include <stdexcept>

#include <boost/core/demangle.hpp>

#include "framework/runtime/game_context.hpp"

namespace vialto::nimbra {

/// `GameContext::Resolve` for a package that the caller can't do without: throws if none is registered.
template <class T>
T& RequiredPackage() {
    if (T* package = GameContext::Resolve<T>()) return *package;
    throw std::logic_error("No package provides " + boost::core::demangle(typeid(T).name()) + ".");
}

}  // namespace vialto::nimbra
