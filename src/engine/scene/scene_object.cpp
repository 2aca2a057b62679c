/*
 * Builds and changes the tree of scene objects: creating, finding, switching on and off, and
 * moving them between parents and scenes. A parent owns its children and a scene owns its roots,
 * while parent_ and scene_ are plain pointers back, so a move has to update both sides. Changes
 * that can affect activity end in the engine's RefreshActivation, which Attach and Reparent skip
 * while a scene is being built.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string objectName, SceneObject* parent) {
    auto obj = std::make_shared<SceneObject>(std::move(objectName));
    SceneObject* raw = obj.get();
    ++Engine::Current().objectsMade_;
    // A destroyed parent counts as none, and the object becomes a root of the scene for new
    // objects.
    if (parent && !parent->IsDestroyed()) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        raw->layer = parent->layer;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& s = Engine::Current().scenes().sceneForNewObjects();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(obj));
    }
    return raw;
}

namespace {
// Depth first from an object whose parent is active in its hierarchy (or that has none): such
// an object is active when it is active itself, so nothing climbs back to the root.
SceneObject* FindActiveFrom(SceneObject& o, std::string_view objectName) {
    // An inactive object hides its whole subtree from the search.
    if (!o.activeSelf() || o.IsDestroyed()) return nullptr;
    if (o.name == objectName) return &o;
    for (const auto& c : o.children())
        if (SceneObject* f = FindActiveFrom(*c, objectName)) return f;
    return nullptr;
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view objectName) {
    for (Scene* s : Engine::Current().scenes().scenesWithObjects())
        for (auto& r : s->rootObjects())
            if (SceneObject* f = FindActiveFrom(*r, objectName)) return f;
    return nullptr;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->IsDestroyed()) return false;
    return true;
}

void SceneObject::SetActive(bool on) {
    if (IsDestroyed() || activeSelf_ == on) return;
    activeSelf_ = on;
    Engine::Current().RefreshActivation(*this);
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
    // Set before registering, because the component's accessors dereference owner_.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Engine& e = Engine::Current();
    e.RegisterComponent(ref);
    if (!e.building()) e.RefreshActivation(*this);
}

std::shared_ptr<SceneObject> SceneObject::DetachSelf() {
    std::shared_ptr<SceneObject> self;
    auto take = [&](std::vector<std::shared_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        if (it == list.end()) return;
        // Copied before the erase, since the list may hold the last owner and the object would be
        // destroyed while this method runs. The caller must store the result and update parent_
        // and scene_, which are left as they were.
        self = *it;
        list.erase(it);
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots_);
    if (!self) self = std::static_pointer_cast<SceneObject>(shared_from_this());
    return self;
}

void SceneObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void SceneObject::Reparent(SceneObject* newParent) {
    if (newParent == parent_ || newParent == this || IsDestroyed()) return;
    // With A over B over C, moving A under C climbs from C through B to A and stops, leaving the
    // tree unchanged.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    std::shared_ptr<SceneObject> self = DetachSelf();
    parent_ = newParent;
    if (newParent) {
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        // Without a new parent the object becomes a root of the scene it is already in.
        Scene& s = scene_ ? *scene_ : Engine::Current().scenes().sceneForNewObjects();
        SetSceneRecursive(&s);
        s.roots_.push_back(std::move(self));
    }
    transform_.WorldChanged();
    Engine& e = Engine::Current();
    if (!e.building()) e.RefreshActivation(*this);
}

void SceneObject::KeepAlive() {
    // An object shares its parent's scene, so a call on a child moves the whole tree from its
    // root.
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene& keep = Engine::Current().scenes().keepAliveScene();
    if (root->scene_ == &keep) return;
    // Unloading a scene destroys what is in its roots_, so leaving that list is what spares the
    // tree. Activity depends only on the object and its parents, so no refresh is needed.
    std::shared_ptr<SceneObject> self = root->DetachSelf();
    root->SetSceneRecursive(&keep);
    keep.roots_.push_back(std::move(self));
}

}  // namespace engine
