#pragma once

#include <mutex>
#include <utility>

namespace vialto::nimbra {

/// A value that any thread may read or replace. Readers get a copy, so nothing foreign runs under the lock.
template <class T>
class Locked {
public:
    T Get() const {
        const std::scoped_lock lock(_mutex);
        return _value;
    }

    void Set(T value) {
        const std::scoped_lock lock(_mutex);
        std::swap(_value, value);
    }

    template <class Change>
    void Update(Change&& change) {
        const std::scoped_lock lock(_mutex);
        change(_value);
    }

private:
    mutable std::mutex _mutex;
    T _value{};
};

}  // namespace vialto::nimbra
