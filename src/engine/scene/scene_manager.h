#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/scene/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene in the build list: building it creates its objects in the scene being loaded.
struct SceneRecipe {
    std::string name;
    std::function<void()> build;
};

// A background scene load. Progress climbs to 0.9 over a few frames; the scene is activated
// (and progress becomes 1) once allowSceneActivation is set.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    ActionList<AsyncOperation*> completed;

private:
    friend class SceneManager;
    float progress_ = 0.f;
    bool done_ = false;
};

class SceneManager {
public:
    // The current engine's scene manager.
    static SceneManager& Current();

    void SetBuildList(std::vector<SceneRecipe> recipes) { buildList_ = std::move(recipes); }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(const std::string& name) const;

    // Asked for in a frame, applied at that frame's end. False (and an error line) for an
    // unknown scene.
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(int handle);

    // Loads at once, outside the frame: boot and tests.
    Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // A scene not in the build list, built from `build`, made active. For tests and tools.
    Scene* LoadSceneNow(const std::string& name, const std::function<void()>& build,
                        LoadSceneMode mode = LoadSceneMode::Single);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    std::vector<Scene*> loadedScenes() const;
    Scene& keepAliveScene();
    // Every scene an object can be in: the loaded ones in load order, then the keep-alive one.
    std::vector<Scene*> scenesWithObjects();
    // Where new objects go: the scene being built, else the active one (made on demand).
    Scene& sceneForNewObjects();

    ActionList<SceneInfo, LoadSceneMode> sceneLoaded;
    ActionList<SceneInfo> sceneUnloaded;
    ActionList<SceneInfo, SceneInfo> activeSceneChanged;

    // Frame end: advance background loads and apply the requested load.
    void ApplyPending();
    void UnloadAll();

private:
    struct Request {
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation;
    };
    Scene* Build(const std::string& name, int buildIndex, const std::function<void()>& build, LoadSceneMode mode);
    void Unload(Scene& scene);
    static SceneInfo Info(const Scene* s);

    std::vector<SceneRecipe> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepAlive_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::optional<Request> pending_;
    std::vector<Request> background_;
    int nextHandle_ = 1;
};

}  // namespace engine
