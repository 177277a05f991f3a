#pragma once

#include "base/task.hpp"
#include "engine/scene/component.hpp"

namespace vialto {
class Animator;
}

namespace vialto::game {

class LifeCircleManager;

/// The look and the timing of `LifeCircleManager`'s cover, whose events it raises. It sits on a canvas of its own.
class TransferCover final : public Component {
public:
    explicit TransferCover(LifeCircleManager& owner) : _owner(owner) {}

    void Close();
    void Open();
    /// From `Close` until it has opened again: the sheet hides, or still veils, the screens and takes their taps.
    bool IsCovering() const;

private:
    void OnCreate() override;
    /// Opens once the screen under it has its pictures, which workers make while it covers them, or after a while.
    Task<> OpenWhenDrawn();
    void OnOpened();

    LifeCircleManager& _owner;
    Handle<SceneObject> _sheet;
    Handle<Animator> _animator;
    /// Counts closings and openings, so that an opening that waits is not taken for a later one.
    int _changes = 0;
};

}  // namespace vialto::game
