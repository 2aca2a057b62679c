/*
 * Answers name lookups from a cache, searching the scenes only when the kept handle is empty and
 * the count of objects made has changed since the last miss. Visibility is checked afresh on each
 * call, so a hidden widget stays kept while the caller gets null.
 */
#include "kept_widgets.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"

namespace {

// Depth first, inactive objects included, so a widget hidden now is kept for when it shows.
engine::SceneObject* Named(engine::SceneObject& object, const std::string& name) {
    if (object.IsDestroyed()) return nullptr;
    if (object.name == name) return &object;
    for (const auto& child : object.children())
        if (engine::SceneObject* found = Named(*child, name)) return found;
    return nullptr;
}

engine::SceneObject* NamedInAnyScene(const std::string& name) {
    for (engine::Scene* scene : engine::Engine::Current().scenes().scenesWithObjects())
        for (const auto& root : scene->rootObjects())
            if (engine::SceneObject* found = Named(*root, name)) return found;
    return nullptr;
}

}  // namespace

engine::SceneObject* KeptWidgets::Shown(const std::string& name) {
    Kept& kept = kept_[name];
    const long long made = engine::Engine::Current().objectsMade();
    // A name missed at a count of 500 is not searched for again until the count moves; the -1
    // stored on success lets a widget that is later destroyed be searched for at once.
    if (!kept.object && kept.missedWhenMade != made) {
        kept.object = NamedInAnyScene(name);
        kept.missedWhenMade = kept.object ? -1 : made;
    }
    engine::SceneObject* object = kept.object.get();
    return object && object->activeInHierarchy() ? object : nullptr;
}
