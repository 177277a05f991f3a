#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <type_traits>

namespace vialto::game {

/// Base of the game's plain managers: `T` is made on first use and lives for the process. It declares a private
/// constructor and `friend Singleton;`.
///
/// Code that the constructor calls may use `Instance` again, and sees the object as far as it is set up. If the
/// constructor throws, the next use tries again.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        const std::scoped_lock lock(_creation);
        if (!_instance) CreateInstance();
        return *_instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static void CreateInstance() {
        static_assert(!std::is_default_constructible_v<T>, "单例模式下，[T]的构造函数必须为private");
        alignas(T) static std::byte storage[sizeof(T)];
        _instance = reinterpret_cast<T*>(storage);
        try {
            new (storage) T();
        } catch (...) {
            _instance = nullptr;
            throw;
        }
    }

    static inline std::recursive_mutex _creation;
    static inline T* _instance = nullptr;
};

}  // namespace vialto::game
