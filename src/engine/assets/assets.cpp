/*
 * Maps addresses to files, loads them, and shares each loaded asset through a table of weak
 * pointers; it also keeps the builders of prefabs. Load and LoadAsync take the same path: SourceOf
 * finds the file, Loaded looks for a living copy, Read makes a fresh one and Keep enters it. The
 * tables have no lock, so just Read may run in the background.
 */
#include "engine/assets/assets.hpp"

#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {
namespace {

Path& TheFolder() {
    static Immortal<Path> folder(Files::ProgramFolder() / "assets");
    return *folder;
}

std::unordered_map<std::string, Assets::Prefab>& Prefabs() {
    static Immortal<std::unordered_map<std::string, Assets::Prefab>> prefabs;
    return *prefabs;
}

// There is one table for each asset type. The result is the table's own slot, so Keep can assign
// to it; an unknown source gets an empty slot, which locks to null like that of an unloaded asset.
template <class T>
std::weak_ptr<const T>& Loaded(const Path& source) {
    static Immortal<std::unordered_map<std::string, std::weak_ptr<const T>>> assets;
    return (*assets)[source.native()];
}

std::string WithoutGroup(const std::string& address, std::string_view group) {
    return address.starts_with(group) ? address.substr(group.size()) : address;
}

// The group prefix is optional, so "Sprite/x" and "x" lead to one file and share one asset.
template <class T>
Path SourceOf(const std::string& address) {
    if constexpr (std::is_same_v<T, Sprite>) return TheFolder() / ("art/" + WithoutGroup(address, "Sprite/") + ".svg");
    if constexpr (std::is_same_v<T, SpriteAtlas>) return TheFolder() / ("art/" + address);
    if constexpr (std::is_same_v<T, AudioClip>)
        return TheFolder() / ("sounds/" + WithoutGroup(address, "Sound/") + ".wav");
    return TheFolder() / address;
}

/// Safe on any thread.
template <class T>
std::unique_ptr<T> Read(const Path& source) {
    if constexpr (std::is_same_v<T, TextAsset>) {
        return std::make_unique<TextAsset>(TextAsset{Files::Read(source)});
    } else if constexpr (std::is_same_v<T, SpriteAtlas>) {
        std::vector<SpriteRef> sprites;
        for (const Path& file : Files::System().List(source)) {
            // Reads the picture directly instead of through Loaded, which must not be touched from
            // a background thread. An atlas therefore has its own sprites, apart from those loaded
            // by address.
            if (file.extension() == ".svg") sprites.push_back(Read<Sprite>(file));
        }
        if (sprites.empty()) throw AssetError("No pictures in " + source.string());
        return std::make_unique<SpriteAtlas>(source.filename(), std::move(sprites));
    } else {
        return std::make_unique<T>(source.stem(), Files::Read(source));
    }
}

/// Another load of the same asset may have come first.
template <class T>
std::shared_ptr<const T> Keep(const Path& source, std::unique_ptr<T> fresh) {
    // Two asynchronous loads can both miss the table and read the file. The second to arrive drops
    // its copy and returns the first, so the callers still share one asset.
    std::shared_ptr<const T> asset = Loaded<T>(source).lock();
    if (!asset) Loaded<T>(source) = asset = std::move(fresh);
    return asset;
}

std::string Failure(const std::string& address, std::string_view reason) {
    return fmt::format("Cannot load the asset \"{}\": {}", address, reason);
}

}  // namespace

const Path& Assets::Folder() {
    return TheFolder();
}

// Affects later lookups. Sources are keyed by their full path, so assets from the previous folder
// aren't mistaken for those of the new one.
void Assets::SetFolder(Path folder) {
    TheFolder() = std::move(folder);
}

template <class T>
std::shared_ptr<const T> Assets::Load(const std::string& address) {
    const Path source = SourceOf<T>(address);
    if (auto asset = Loaded<T>(source).lock()) return asset;
    try {
        return Keep(source, Read<T>(source));
    } catch (const std::runtime_error& error) {
        Log::Error(Failure(address, error.what()));
        return nullptr;
    }
}

// The address is taken by value because the coroutine outlives the caller's argument.
template <class T>
Task<std::shared_ptr<const T>> Assets::LoadAsync(std::string address) {
    const Path source = SourceOf<T>(address);
    if (auto asset = Loaded<T>(source).lock()) {
        // Waits even though the asset is at hand, so that callers see one behaviour. `asset` holds
        // it meanwhile, so it can't be unloaded during the wait.
        co_await YieldToMainQueue();
        co_return asset;
    }
    try {
        co_return Keep(source, co_await RunInBackground([source] { return Read<T>(source); }));
    } catch (const std::runtime_error& error) {
        Log::Error(Failure(address, error.what()));
        co_return nullptr;
    }
}

// Asks the weak pointer, so the question itself adds no handle to the count.
template <class T>
int Assets::HandleCount(const std::string& address) {
    return static_cast<int>(Loaded<T>(SourceOf<T>(address)).use_count());
}

// The templates are defined in this source file, so each kind must be instantiated here. A new
// kind without its line below fails to link.
#define VIALTO_ASSET_KIND(T)                                                   \
    template std::shared_ptr<const T> Assets::Load<T>(const std::string&);     \
    template Task<std::shared_ptr<const T>> Assets::LoadAsync<T>(std::string); \
    template int Assets::HandleCount<T>(const std::string&)

VIALTO_ASSET_KIND(Sprite);
VIALTO_ASSET_KIND(SpriteAtlas);
VIALTO_ASSET_KIND(AudioClip);
VIALTO_ASSET_KIND(TextAsset);

std::string Assets::ReadText(const std::string& address) {
    try {
        // Reads the file anew each time, without the shared table.
        return Files::Read(SourceOf<TextAsset>(address));
    } catch (const FileError& error) {
        throw AssetError(Failure(address, error.what()));
    }
}

void Assets::RegisterPrefab(const std::string& address, Prefab build) {
    // Registering an address again replaces its builder.
    Prefabs()[address] = std::move(build);
}

SceneObject* Assets::Instantiate(const std::string& address, SceneObject* parent) {
    const auto prefab = Prefabs().find(address);
    if (prefab == Prefabs().end()) {
        Log::Error(Failure(address, "there is no such prefab"));
        return nullptr;
    }
    SceneObject& object = (parent ? *parent : SceneObject::Root()).AddChild(Path(address).filename());
    try {
        prefab->second(object);
    } catch (...) {
        object.DestroyNow();
        throw;
    }
    return &object;
}

Task<Handle<SceneObject>> Assets::InstantiateAsync(std::string address, SceneObject* parent) {
    // The parent may die during the wait, which a handle notices and a pointer wouldn't. As a
    // missing parent becomes the root here, an empty handle later can only mean that the home has
    // died.
    const Handle<SceneObject> home = parent ? parent : &SceneObject::Root();
    co_await YieldToMainQueue();
    co_return home ? Instantiate(address, home.Get()) : nullptr;
}

}  // namespace vialto
