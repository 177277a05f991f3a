#pragma once

#include <boost/describe/enum.hpp>
#include <functional>
#include <memory>
#include <string>

#include "base/task.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {
class AudioClip;
}

namespace vialto::game {

// The first part of an asset's address. Textures and atlases have none.
BOOST_DEFINE_ENUM_CLASS(LoadAddress, Util, Panel, SceneObj, Assets, Sound, Sprite, Item)

/// The game's front to the asset loader. It keeps the loader's handles, so that callers hold only what was loaded
/// and give that back: one release for each load.
///
/// A missing asset gives null, and the forms with a callback then don't call it. Nothing asynchronous completes inside
/// the call. A callback that refers to an object must check that it is still alive; awaiting needs no such care.
class LoadManager {
public:
    /// "<group>/<name>".
    static std::string Address(LoadAddress group, const std::string& name);

    /// Builds a prefab under `parent`. Nothing is built if the parent has died by then.
    static Task<Handle<SceneObject>> InstantiateAsync(LoadAddress group, std::string name, Handle<SceneObject> parent,
                                                      bool isActive = true);
    static void InstantiateAsync(LoadAddress group, std::string name, Handle<SceneObject> parent,
                                 std::function<void(SceneObject&)> onComplete, bool isActive);
    static SceneObject* Instantiate(LoadAddress group, const std::string& name, SceneObject& parent);
    template <class T>
    static T* InstantiateComponent(LoadAddress group, const std::string& name, SceneObject& parent) {
        const SceneObject* object = Instantiate(group, name, parent);
        return object ? object->Get<T>() : nullptr;
    }
    /// Destroys any object, whoever made it, at the end of the frame.
    static void ReleaseObject(const Handle<SceneObject>& object);

    // Sounds and sprites, by their name in their group. They stay loaded.
    static void LoadAudioAsync(const std::string& name,
                               std::function<void(std::shared_ptr<const AudioClip>)> onComplete);
    static SpriteRef LoadSprite(const std::string& name);
    static void LoadSpriteAsync(const std::string& name, std::function<void(SpriteRef)> onComplete);

    /// A texture is a picture with an address of its own, such as a theme's background.
    static Task<SpriteRef> LoadTextureAsync(std::string name);
    static void LoadTexture(const std::string& name, std::function<void(const std::string&, SpriteRef)> onComplete);
    /// Ignores what isn't loaded.
    static void ReleasedTexture(const SpriteRef& texture);

    static Task<SpriteAtlasRef> LoadSpriteAtlasAsync(std::string name);
    static void LoadSpriteAtlas(const std::string& name, std::function<void(SpriteAtlasRef)> onComplete);
    static void LoadSpriteAtlas(const std::string& name,
                                std::function<void(const std::string&, SpriteAtlasRef)> onComplete);
    /// Ignores what isn't loaded.
    static void ReleasedSpriteAtlas(const SpriteAtlasRef& atlas);
};

}  // namespace vialto::game
