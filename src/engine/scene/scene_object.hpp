#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"
#include "base/mortal.hpp"
#include "engine/scene/component.hpp"

namespace vialto {

/// A node of the scene tree: a name, a transform (y is up), components and children. Its parent owns it; everyone
/// else keeps a `Handle`. Main thread only.
class SceneObject final : public Mortal {
public:
    /// A new object at the top of the current scene.
    static SceneObject& Create(std::string name);
    SceneObject& AddChild(std::string name);

    /// The parent of all top objects. It is never a `Parent()`.
    static SceneObject& Root();

    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Life

    /// Destroys it and its children at the end of the frame.
    void Destroy();
    /// Destroys them now. Their memory stays until the frame's end, so this is safe from their own hooks.
    void DestroyNow();
    /// Lets a top object, and its children, survive scene loads.
    void KeepAcrossScenes() { _keptAcrossScenes = true; }
    bool IsKeptAcrossScenes() const { return _keptAcrossScenes; }
    /// For overlays of the system: it and its children still get frames while the game is paused.
    void RunWhilePaused() { _runsWhilePaused = true; }
    bool RunsWhilePaused() const;

    bool IsActive() const { return _active; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Components

    /// Constructs a `T` and runs its `OnCreate`, then its `OnEnable` if this object is active.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Adopt(component);
        return *component;
    }

    /// The first component that is a `T`, or null.
    template <class T>
    T* Get() const {
        for (Component* component : _components) {
            if (auto* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }

    /// Looks here, then up the tree.
    template <class T>
    T* GetInParent() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParent<T>();
    }

    /// Looks here, then down the tree, depth first, inactive objects included.
    template <class T>
    T* GetInChildren() const {
        T* found = Get<T>();
        for (size_t i = 0; !found && i < _children.size(); ++i) found = _children[i]->GetInChildren<T>();
        return found;
    }

    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> all;
        for (Component* component : ComponentsInTree()) {
            if (auto* found = dynamic_cast<T*>(component)) all.push_back(found);
        }
        return all;
    }

    const std::vector<Component*>& Components() const { return _components; }

    // Tree

    /// Null for a top object.
    SceneObject* Parent() const;
    /// In drawing order. Copy the list before a loop that adds, moves or destroys.
    const std::vector<SceneObject*>& Children() const { return _children; }
    /// A descendant by names, as in "Card/Title"; null if there is none.
    SceneObject* Find(std::string_view path) const;
    /// True of the object itself too.
    bool IsDescendantOf(const SceneObject& ancestor) const;

    /// Makes it the last child of `parent`, or a top object. Throws if `parent` is its own descendant.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Transform. Rotations are degrees, anticlockwise.

    Vec2 LocalPosition() const { return _position; }
    Vec2 LocalScale() const { return _scale; }
    float LocalRotation() const { return _rotation; }
    void SetLocalPosition(Vec2 position) { _position = position; }
    void SetLocalScale(Vec2 scale) { _scale = scale; }
    void SetLocalScale(float scale) { _scale = {scale, scale}; }
    void SetLocalRotation(float degrees) { _rotation = degrees; }

    Vec2 Position() const { return LocalToWorld().origin; }
    Vec2 WorldScale() const;
    float Rotation() const;
    void SetPosition(Vec2 position);

    Affine LocalToParent() const { return Affine::From(_position, _rotation, _scale); }
    Affine LocalToWorld() const;

private:
    friend class Component;

    explicit SceneObject(std::string name);

    void Adopt(Component* component);
    void Release(Component& component);
    std::vector<Component*> ComponentsInTree() const;
    void AppendComponentsInTree(std::vector<Component*>& all) const;
    void RefreshActivity();
    void RefreshActiveFlags();
    void EndTree();

    std::string _name;
    SceneObject* _parent = nullptr;
    // Both lists own what they point to; plain pointers let callers read them without a copy.
    std::vector<SceneObject*> _children;
    std::vector<Component*> _components;

    Vec2 _position{0, 0};
    Vec2 _scale{1, 1};
    float _rotation = 0;

    bool _active = true;
    bool _activeInHierarchy = true;
    bool _keptAcrossScenes = false;
    bool _runsWhilePaused = false;
    bool _destroying = false;
};

}  // namespace vialto
