/*
 * Turns group and name into an address, loads through Assets, and books the result in one of two
 * static tables. Sounds and sprites go into a set that nothing here removes from; textures and
 * atlases go into a multiset, from which each release takes one entry. The callback forms wrap the
 * awaitable ones and share a single null check.
 */
#include "game/shell/load_manager.hpp"

#include <set>
#include <utility>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio_clip.hpp"

namespace vialto::game {
namespace {

using Asset = std::shared_ptr<const void>;

struct Handles {
    /// Sounds and sprites.
    std::set<Asset> kept;
    /// Textures and atlases, once for each load that hasn't been released.
    std::multiset<Asset> lent;
};

Handles& Booked() {
    static Immortal<Handles> handles;
    return *handles;
}

// The table is passed as a raw pointer that must outlive the suspended load; the static tables
// from Booked do. The address is taken by value, since a reference could dangle once the caller
// has gone on.
template <class T, class Table>
Task<std::shared_ptr<const T>> LoadInto(Table* table, std::string address) {
    std::shared_ptr<const T> asset = co_await Assets::LoadAsync<T>(std::move(address));
    // A repeated load leaves one entry in a set but adds another to a multiset, which is what lets
    // lent count loads. Null is never booked.
    if (asset) table->insert(asset);
    co_return asset;
}

// Both parameters are by value, so that the load and the callback live in the coroutine while it
// waits.
template <class T, class Callback>
Task<> CallUnlessNull(Task<T> load, Callback onComplete) {
    if (const T loaded = co_await load) onComplete(loaded);
}

void Release(const Asset& asset) {
    // Erases through the iterator, because erasing by value would drop all equal entries. An asset
    // loaded twice and released once thus keeps one entry.
    const auto handle = Booked().lent.find(asset);
    if (handle != Booked().lent.end()) Booked().lent.erase(handle);
}

}  // namespace

std::string LoadManager::Address(LoadAddress group, const std::string& name) {
    return EnumName(group) + '/' + name;
}

Task<Handle<SceneObject>> LoadManager::InstantiateAsync(LoadAddress group, std::string name, Handle<SceneObject> parent,
                                                        bool isActive) {
    // A parent that is already dead ends the call before anything is loaded.
    if (!parent) co_return nullptr;
    const Handle<SceneObject> object = co_await Assets::InstantiateAsync(Address(group, name), parent.Get());
    if (object) object->SetActive(isActive);
    co_return object;
}

void LoadManager::InstantiateAsync(LoadAddress group, std::string name, Handle<SceneObject> parent,
                                   std::function<void(SceneObject&)> onComplete, bool isActive) {
    // The dereference relies on CallUnlessNull, which has already filtered out a null object.
    CallUnlessNull(InstantiateAsync(group, std::move(name), std::move(parent), isActive),
                   [onComplete = std::move(onComplete)](const Handle<SceneObject>& object) { onComplete(*object); });
}

SceneObject* LoadManager::Instantiate(LoadAddress group, const std::string& name, SceneObject& parent) {
    return Assets::Instantiate(Address(group, name), &parent);
}

void LoadManager::ReleaseObject(const Handle<SceneObject>& object) {
    if (object) object->Destroy();
}

void LoadManager::LoadAudioAsync(const std::string& name, std::function<void(AudioClipRef)> onComplete) {
    CallUnlessNull(LoadInto<AudioClip>(&Booked().kept, Address(LoadAddress::Sound, name)), std::move(onComplete));
}

SpriteRef LoadManager::LoadSprite(const std::string& name) {
    SpriteRef sprite = Assets::Load<Sprite>(Address(LoadAddress::Sprite, name));
    // Booked like the asynchronous loads, so that the sprite stays held after the caller drops its
    // reference.
    if (sprite) Booked().kept.insert(sprite);
    return sprite;
}

void LoadManager::LoadSpriteAsync(const std::string& name, std::function<void(SpriteRef)> onComplete) {
    CallUnlessNull(LoadInto<Sprite>(&Booked().kept, Address(LoadAddress::Sprite, name)), std::move(onComplete));
}

Task<SpriteRef> LoadManager::LoadTextureAsync(std::string name) {
    // The name is already the whole address here, so no group is put before it.
    return LoadInto<Sprite>(&Booked().lent, std::move(name));
}

void LoadManager::LoadTexture(const std::string& name, std::function<void(const std::string&, SpriteRef)> onComplete) {
    // Binds the name as the first argument, so that one callback can serve several loads and tell
    // their results apart.
    CallUnlessNull(LoadTextureAsync(name), std::bind_front(std::move(onComplete), name));
}

void LoadManager::ReleasedTexture(const SpriteRef& texture) {
    Release(texture);
}

Task<SpriteAtlasRef> LoadManager::LoadSpriteAtlasAsync(std::string name) {
    return LoadInto<SpriteAtlas>(&Booked().lent, std::move(name));
}

void LoadManager::LoadSpriteAtlas(const std::string& name, std::function<void(SpriteAtlasRef)> onComplete) {
    CallUnlessNull(LoadSpriteAtlasAsync(name), std::move(onComplete));
}

void LoadManager::LoadSpriteAtlas(const std::string& name,
                                  std::function<void(const std::string&, SpriteAtlasRef)> onComplete) {
    CallUnlessNull(LoadSpriteAtlasAsync(name), std::bind_front(std::move(onComplete), name));
}

void LoadManager::ReleasedSpriteAtlas(const SpriteAtlasRef& atlas) {
    Release(atlas);
}

}  // namespace vialto::game
