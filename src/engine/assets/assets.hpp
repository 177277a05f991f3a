#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/files.hpp"
#include "base/mortal.hpp"
#include "base/task.hpp"

namespace vialto {

class AudioClip;
class SceneObject;
class Sprite;
class SpriteAtlas;

struct TextAsset {
    std::string text;
};

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's content, by address. Main thread only.
///
/// | Kind          | Address           | Under the assets folder              |
/// |---------------|-------------------|--------------------------------------|
/// | `Sprite`      | "Sprite/x" or "x" | art/x.svg                            |
/// | `SpriteAtlas` | "X_Atlas"         | art/X_Atlas/, with one SVG a sprite  |
/// | `AudioClip`   | "Sound/x"         | sounds/x.wav                         |
/// | `TextAsset`   | "levels/x.tsv"    | that file                            |
///
/// The pointer to an asset is its handle: loads of one address share one asset, which is unloaded with its last handle.
class Assets {
public:
    /// "assets" beside the program, unless it is set.
    static const Path& Folder();
    static void SetFolder(Path folder);

    /// Logs an error and gives null if the asset is missing or damaged.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& address);

    /// As `Load`, off the main thread. It never completes inside the call.
    template <class T>
    static Task<std::shared_ptr<const T>> LoadAsync(std::string address);

    /// A text that the game can't do without. Throws `AssetError`.
    static std::string ReadText(const std::string& address);

    /// How many handles hold the asset; 0 if it isn't loaded.
    template <class T>
    static int HandleCount(const std::string& address);

    /// Fills a new object, which is already under its parent and named after the address's last part.
    using Prefab = std::function<void(SceneObject& object)>;

    static void RegisterPrefab(const std::string& address, Prefab build);

    /// Builds the prefab under `parent`, or at the top of the scene. Logs an error and gives null if there is no such
    /// prefab. If building throws, nothing is left of the object.
    static SceneObject* Instantiate(const std::string& address, SceneObject* parent = nullptr);

    /// As `Instantiate`, but never inside the call. Builds nothing if the parent has died by then.
    static Task<Handle<SceneObject>> InstantiateAsync(std::string address, SceneObject* parent = nullptr);
};

}  // namespace vialto
