#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace vialto {

/// Process-wide state that is made on first use and never destroyed, so that nothing depends on the order of exit:
///
///     State& TheState() {
///         static Immortal<State> state;
///         return *state;
///     }
template <class T>
class Immortal {
public:
    template <class... Args>
    explicit Immortal(Args&&... args) : _value(new(_storage) T(std::forward<Args>(args)...)) {}
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() const { return *_value; }
    T* operator->() const { return _value; }

private:
    alignas(T) std::byte _storage[sizeof(T)];
    T* _value;
};

}  // namespace vialto
