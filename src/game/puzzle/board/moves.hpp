// How play handles tubes: lifting a ball, and moving balls in a way that can be taken back.
#pragma once

#include <utility>

#include "base/mortal.hpp"
#include "game/puzzle/board/grid_item.hpp"

namespace vialto::game {

template <class T>
class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual T& Target() = 0;
    /// Both refuse, with false, while it is busy.
    virtual bool Activate() = 0;
    virtual bool Cancel() = 0;
};

template <class T>
class IActionable {
public:
    virtual ~IActionable() = default;
    virtual T& Target() = 0;
    /// Hands `count` items to `target`, with a show if `haveCourse` and otherwise inside the call.
    virtual bool Process(IActionable& target, int count, bool haveCourse, Callback onStart, Callback lastComplete) = 0;
};

template <class T>
class Selection {
public:
    explicit Selection(T& selectable) : _selectable(selectable) {}

    T& Target() const { return _selectable->Target(); }
    bool IsActive() const { return _active; }
    bool IsSame(const Selection& other) const { return _selectable == other._selectable; }

    bool Activate() { return _active = _selectable->Activate(); }
    bool Cancel() {
        _active = !_selectable->Cancel();
        return !_active;
    }

private:
    Handle<T> _selectable;
    bool _active = false;
};

/// One move, as the undo history keeps it.
template <class T>
class Action {
public:
    Action(T& last, T& cur, int count) : _last(last), _cur(cur), _count(count) {}

    int Count() const { return _count; }

    void Apply(bool haveCourse, Callback onStart = {}, Callback onComplete = {}) const {
        _last->Process(*_cur, _count, haveCourse, std::move(onStart), std::move(onComplete));
    }
    void Reverse(bool haveCourse, Callback onStart = {}, Callback onComplete = {}) const {
        _cur->Process(*_last, _count, haveCourse, std::move(onStart), std::move(onComplete));
    }

private:
    Handle<T> _last;
    Handle<T> _cur;
    int _count;
};

}  // namespace vialto::game
