/*
 * Keeps the tree of scene objects, in which a parent owns its children and components through
 * plain pointers. Objects start under a hidden root, and positions, scales and activity follow
 * from the chain of parents. Changes to the tree settle its own state first and call component
 * hooks afterwards, over copied lists, because a hook may itself change the tree. What is
 * destroyed leaves its list and passes to `World`, which then owns it.
 */
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <stdexcept>

#include "base/log.hpp"
#include "engine/scene/world.hpp"

namespace vialto {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    while (!_children.empty()) {
        const std::unique_ptr<SceneObject> child(_children.back());
        // Off the list before it is deleted at the end of this pass, so the list never holds a
        // dead child.
        _children.pop_back();
    }
    while (!_components.empty()) {
        const std::unique_ptr<Component> component(_components.back());
        _components.pop_back();
    }
}

SceneObject& SceneObject::Root() {
    static auto* const root = new SceneObject("");
    return *root;
}

SceneObject& SceneObject::Create(std::string name) {
    return Root().AddChild(std::move(name));
}

SceneObject& SceneObject::AddChild(std::string name) {
    SceneObject& child = *_children.emplace_back(new SceneObject(std::move(name)));
    child._parent = this;
    child._activeInHierarchy = _activeInHierarchy;
    return child;
}

void SceneObject::Destroy() {
    World::Get().DestroyAtFrameEnd(*this);
}

void SceneObject::DestroyNow() {
    // Stops a hook that destroys the same object again during its teardown. The root, which has no
    // parent, can't be destroyed.
    if (_destroying || !_parent) return;
    _destroying = true;
    for (Component* component : ComponentsInTree()) {
        // An earlier hook may have rescued a child by giving it another parent.
        if (component->Object().IsDescendantOf(*this)) component->TearDown();
    }
    // Only after every teardown, so that the hooks still find the rest of the tree alive. It walks
    // the children as they are now, which spares those that were rescued.
    EndTree();
    std::erase(std::exchange(_parent, nullptr)->_children, this);
    World::Get().Bury(std::unique_ptr<SceneObject>(this));
}

void SceneObject::EndTree() {
    _destroying = true;
    _activeInHierarchy = false;
    EndLife();
    for (Component* component : _components) {
        component->_tornDown = true;
        component->_running = false;
        component->EndLife();
    }
    for (SceneObject* child : _children) child->EndTree();
}

bool SceneObject::RunsWhilePaused() const {
    return _runsWhilePaused || (_parent && _parent->RunsWhilePaused());
}

void SceneObject::SetActive(bool active) {
    _active = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    const bool before = _activeInHierarchy;
    // All flags change before any hook runs, so `OnEnable` and `OnDisable` see the whole subtree
    // in its new state. Activating an object under an inactive parent changes no flag and calls no
    // hook.
    RefreshActiveFlags();
    if (_activeInHierarchy == before) return;
    for (Component* component : ComponentsInTree()) component->RefreshRunning();
}

void SceneObject::RefreshActiveFlags() {
    const bool active = IsAlive() && _active && (!_parent || _parent->_activeInHierarchy);
    // What lies below depends on this flag and its own settings, so an unchanged flag ends the
    // walk.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    for (SceneObject* child : _children) child->RefreshActiveFlags();
}

void SceneObject::Adopt(Component* component) {
    _components.push_back(component);
    component->_object = this;
    World::Get().Enrol(*component);
    Guard([component] { component->OnCreate(); });
    // After `OnCreate`, so a component that disables itself there gets no `OnEnable`.
    component->RefreshRunning();
}

void SceneObject::Release(Component& component) {
    std::erase(_components, &component);
    World::Get().Bury(std::unique_ptr<Component>(&component));
}

std::vector<Component*> SceneObject::ComponentsInTree() const {
    std::vector<Component*> all;
    AppendComponentsInTree(all);
    return all;
}

void SceneObject::AppendComponentsInTree(std::vector<Component*>& all) const {
    all.insert(all.end(), _components.begin(), _components.end());
    for (const SceneObject* child : _children) child->AppendComponentsInTree(all);
}

SceneObject* SceneObject::Parent() const {
    return _parent == &Root() ? nullptr : _parent;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    // "panel/title/icon" looks for "panel" here and leaves "title/icon" to that child. Only the
    // first child of a name is followed, even if a later namesake has the rest of the path.
    const size_t slash = path.find('/');
    const auto child = std::ranges::find(_children, path.substr(0, slash), &SceneObject::Name);
    if (child == _children.end()) return nullptr;
    return slash == std::string_view::npos ? *child : (*child)->Find(path.substr(slash + 1));
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsDescendantOf(ancestor));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (!IsAlive()) return;
    if (!parent) parent = &Root();
    // An object counts as its own descendant, so this refuses the object itself too. Both checks
    // come before any change, so a throw leaves the tree as it was.
    if (parent->IsDescendantOf(*this)) throw std::invalid_argument("'" + _name + "' can't be put inside itself.");
    if (!parent->IsAlive()) throw std::invalid_argument("'" + _name + "' can't be put inside a destroyed object.");

    if (keepWorldPosition) {
        // A world scale of 3 under a parent of 2 becomes 1.5. Under a parent of 0 no scale can
        // restore it, so the world value is kept instead of dividing by zero.
        const auto undo = [](float world, float outer) { return outer == 0 ? world : world / outer; };
        // World values are read through `_parent`, so they must be taken before the object moves.
        const Vec2 scale = WorldScale();
        const Vec2 outerScale = parent->WorldScale();
        _position = parent->LocalToWorld().Inverse().Apply(Position());
        _rotation = Rotation() - parent->Rotation();
        _scale = {undo(scale.x, outerScale.x), undo(scale.y, outerScale.y)};
    }
    std::erase(_parent->_children, this);
    _parent = parent;
    parent->_children.push_back(this);
    for (Component* component : std::vector(_components)) {
        Guard([&] { component->OnParentChanged(keepWorldPosition); });
    }
    RefreshActivity();
}

int SceneObject::SiblingIndex() const {
    if (!_parent) return 0;
    return static_cast<int>(std::ranges::find(_parent->_children, this) - _parent->_children.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The index counts without the object itself: moving A to 1 in A, B, C gives B, A, C. Anything
    // beyond the ends is clamped, which `SetAsLastSibling` relies on.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Vec2 SceneObject::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

float SceneObject::Rotation() const {
    // A plain sum that isn't wrapped: 20 under a parent at 350 gives 370.
    return _parent ? _parent->Rotation() + _rotation : _rotation;
}

void SceneObject::SetPosition(Vec2 position) {
    _position = _parent ? _parent->LocalToWorld().Inverse().Apply(position) : position;
}

Affine SceneObject::LocalToWorld() const {
    // `Parent` is null right under the root, so the root's own transform stays out of the product.
    return Parent() ? _parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

}  // namespace vialto
