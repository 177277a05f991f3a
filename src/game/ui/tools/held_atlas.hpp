#pragma once

#include <functional>
#include <string>

#include "base/mortal.hpp"
#include "engine/render/sprite.hpp"

namespace vialto::game {

/// Holds one load of a sprite atlas for a screen. Every other load is given back: the one it replaces, and any that
/// arrives after `Release` or after the holder has died.
class HeldAtlas final : public Mortal {
public:
    ~HeldAtlas() { Release(); }

    /// Calls `onLoaded` in a later frame, unless the atlas is missing or no longer wanted.
    void Load(const std::string& name, std::function<void()> onLoaded);
    /// Null until it has arrived.
    const SpriteAtlasRef& Get() const { return _atlas; }
    /// For good.
    void Release();

private:
    SpriteAtlasRef _atlas;
};

}  // namespace vialto::game
