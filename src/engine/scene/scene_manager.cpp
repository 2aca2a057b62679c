/*
 * Keeps the list of scenes and carries out requests to load, unload and switch between them.
 * LoadScene and LoadSceneAsync only note a request; ApplyPending later runs it through
 * LoadSceneNow and Build, which makes the scene, fills it and tells the listeners. Unloading acts
 * at once but only marks the Scene, whose memory is freed by a later ApplyPending. active_ and
 * building_ are plain pointers to scenes owned by scenes_, and they decide where new objects go.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

SceneManager& SceneManager::Current() { return Engine::Current().scenes(); }

SceneInfo SceneManager::Info(const Scene* s) {
    if (!s) return {};
    return {s->name, s->buildIndex, s->handle};
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    // With duplicate names the first entry wins; later ones can be reached by index only.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
        return false;
    }
    // There is a single slot, so a later call before ApplyPending replaces this request, even when
    // both are additive.
    pending_ = Request{buildIndex, mode, nullptr};
    return true;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the build list");
        return false;
    }
    return LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    background_.push_back(Request{buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

bool SceneManager::UnloadScene(int handle) {
    for (auto& s : scenes_) {
        if (s->handle == handle && s->isLoaded) {
            Unload(*s);
            return true;
        }
    }
    return false;
}

Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
        return nullptr;
    }
    // Copied, because the build function may call SetBuildList, which would destroy the recipe
    // while it runs.
    const SceneRecipe recipe = buildList_[buildIndex];
    return Build(recipe.name, buildIndex, recipe.build, mode);
}

Scene* SceneManager::LoadSceneNow(const std::string& name, const std::function<void()>& build, LoadSceneMode mode) {
    return Build(name, -1, build, mode);
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The keep-alive scene can never be the active one. Choosing the scene that is already active
    // succeeds without an event.
    if (!scene || !scene->isLoaded || scene == keepAlive_.get()) return false;
    if (scene == active_) return true;
    SceneInfo old = Info(active_);
    active_ = scene;
    activeSceneChanged.Invoke(old, Info(active_));
    return true;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->isLoaded) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::scenesWithObjects() {
    std::vector<Scene*> all = loadedScenes();
    all.push_back(&keepAliveScene());
    return all;
}

Scene& SceneManager::keepAliveScene() {
    if (!keepAlive_) keepAlive_ = std::make_unique<Scene>("KeepAlive", -1, nextHandle_++);
    return *keepAlive_;
}

Scene& SceneManager::sceneForNewObjects() {
    // Objects made during a build join the scene being built, even when it is additive and another
    // scene is active.
    if (building_) return *building_;
    if (!active_) {
        // This stand-by scene appears without sceneLoaded or activeSceneChanged being raised.
        scenes_.push_back(std::make_unique<Scene>("Untitled", -1, nextHandle_++));
        active_ = scenes_.back().get();
    }
    return *active_;
}

Scene* SceneManager::Build(const std::string& name, int buildIndex, const std::function<void()>& build,
                           LoadSceneMode mode) {
    Engine& engine = Engine::Current();
    // Listeners hear which scene was replaced, even though it is unloaded by then.
    const SceneInfo replaced = Info(active_);
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old = loadedScenes();
        // The loop walks a separate list because listeners called by Unload may load further
        // scenes and so change scenes_.
        for (Scene* s : old) Unload(*s);
    }
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex, nextHandle_++));
    Scene* scene = scenes_.back().get();
    // An additive scene becomes active only when there is no active one. The event comes before
    // the build, so its listeners see the scene still empty; sceneLoaded comes after it.
    if (mode == LoadSceneMode::Single || !active_) {
        active_ = scene;
        activeSceneChanged.Invoke(replaced, Info(scene));
    }
    // Builds can nest when a build function loads another scene; the outer one is put back
    // afterwards.
    Scene* outer = building_;
    building_ = scene;
    engine.BeginBuild();
    try {
        if (build) build();
    } catch (...) {
        // Catching here makes sure building_ is restored and EndBuild runs. Objects made before
        // the throw stay in the scene.
        detail::ReportCallbackFailure(("scene " + name).c_str());
    }
    building_ = outer;
    std::vector<SceneObject*> roots;
    for (auto& r : scene->roots_) roots.push_back(r.get());
    engine.EndBuild(roots);
    sceneLoaded.Invoke(Info(scene), mode);
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    if (!scene.isLoaded) return;
    Engine& engine = Engine::Current();
    // The copy keeps the roots alive and the loop valid while destroying them changes roots_.
    std::vector<std::shared_ptr<SceneObject>> roots = scene.roots_;
    for (auto& r : roots) engine.DestroyImmediate(r.get());
    scene.isLoaded = false;
    if (active_ == &scene) active_ = nullptr;
    sceneUnloaded.Invoke(Info(&scene));
    // The Scene stays allocated (objects awaiting release still point at it) until the next load.
}

void SceneManager::ApplyPending() {
    // Build may still be running further up the stack with a pointer to building_, so that scene
    // is spared even if it was unloaded.
    std::erase_if(scenes_, [this](const auto& s) { return !s->isLoaded && s.get() != building_; });
    for (auto it = background_.begin(); it != background_.end();) {
        auto op = it->operation;
        // Progress goes 0.3, 0.6, 0.9, so a load can activate in the third call at the earliest.
        // With allowSceneActivation off it waits at 0.9.
        op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            Request r = *it;
            it = background_.erase(it);
            LoadSceneNow(r.buildIndex, r.mode);
            op->progress_ = 1.f;
            op->done_ = true;
            op->completed.Invoke(op.get());
        } else {
            ++it;
        }
    }
    // Runs after the background loads, so a Single request replaces what they have just loaded.
    // The slot is emptied first, so that a LoadScene made during this load is kept for the next
    // call.
    if (pending_) {
        Request r = *pending_;
        pending_.reset();
        LoadSceneNow(r.buildIndex, r.mode);
    }
}

void SceneManager::UnloadAll() {
    std::vector<Scene*> all = loadedScenes();
    for (Scene* s : all) Unload(*s);
    if (keepAlive_) {
        std::vector<std::shared_ptr<SceneObject>> roots = keepAlive_->roots_;
        for (auto& r : roots) Engine::Current().DestroyImmediate(r.get());
    }
    // Cleared last, so requests made while objects were being destroyed are dropped too.
    // Background operations dropped here never become done.
    pending_.reset();
    background_.clear();
}

}  // namespace engine
