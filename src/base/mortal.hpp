#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace vialto {

/// Tells whether a `Mortal` is still there. A default lifetime never ends.
class Lifetime {
public:
    Lifetime() = default;

    bool IsAlive() const { return !_alive || *_alive; }

private:
    friend class Mortal;
    explicit Lifetime(std::shared_ptr<const bool> alive) : _alive(std::move(alive)) {}

    std::shared_ptr<const bool> _alive;
};

/// Base of objects that others refer to without owning. When one dies its `Handle`s go empty, the listeners that it
/// owns fall silent, and its member coroutines never resume. Main thread only.
class Mortal {
public:
    Mortal(const Mortal&) = delete;
    Mortal& operator=(const Mortal&) = delete;

    Lifetime Life() const { return Lifetime(_alive); }
    bool IsAlive() const { return *_alive; }

protected:
    Mortal() = default;
    ~Mortal() { EndLife(); }

    /// Dies ahead of the destructor.
    void EndLife() { *_alive = false; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// A weak reference to a `Mortal`. Using an empty one throws rather than crashes.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& object) : _object(&object), _life(object.Life()) {}
    Handle(T* object) : _object(object), _life(object ? object->Life() : Lifetime()) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The object, or null once it has died.
    T* Get() const { return _life.IsAlive() ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) throw std::logic_error("The object behind this handle is gone.");
        return *_object;
    }

    friend bool operator==(const Handle& left, const Handle& right) { return left.Get() == right.Get(); }

private:
    T* _object = nullptr;
    Lifetime _life;
};

}  // namespace vialto
