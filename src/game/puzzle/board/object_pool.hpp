#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "base/event.hpp"
#include "base/mortal.hpp"

namespace vialto::game {

/// Keeps up to `poolSize` idle components for reuse. The scene still owns them.
template <class T>
class ObjectPool {
public:
    using Production = std::function<T&()>;

    ObjectPool(size_t poolSize, Production production) : _poolSize(poolSize), _production(std::move(production)) {}
    virtual ~ObjectPool() = default;

    /// The one recycled last that still exists, or else a new one.
    T& Get() {
        while (!_pool.empty()) {
            T* idle = _pool.back().Get();
            _pool.pop_back();
            if (idle && OnReuse(*idle)) {
                Reused.Raise(*idle);
                return *idle;
            }
        }
        return _production();
    }

    /// False if it isn't kept, but released.
    bool Recycle(T& object) {
        const bool kept = _pool.size() < _poolSize && OnRecycle(object);
        if (kept) _pool.emplace_back(object);
        (kept ? Recycled : Released).Raise(object);
        return kept;
    }

    Event<T&> Reused;
    Event<T&> Recycled;
    Event<T&> Released;

protected:
    /// A subclass may refuse an object.
    virtual bool OnReuse(T& /*object*/) { return true; }
    virtual bool OnRecycle(T& /*object*/) { return true; }

private:
    std::vector<Handle<T>> _pool;
    size_t _poolSize;
    Production _production;
};

/// Has `pool` switch its objects off while they are idle, for as long as `owner` lives.
template <class T>
void HideWhileIdle(ObjectPool<T>& pool, const Mortal& owner) {
    pool.Reused.Subscribe(owner, [](T& component) { component.Object().SetActive(true); });
    pool.Recycled.Subscribe(owner, [](T& component) { component.Object().SetActive(false); });
}

}  // namespace vialto::game
