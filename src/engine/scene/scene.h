#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its root objects and where it came from in the build list.
class Scene {
public:
    Scene(std::string sceneName, int index, int sceneHandle)
        : name(std::move(sceneName)), buildIndex(index), handle(sceneHandle) {}

    const std::string name;
    const int buildIndex;  // -1 for scenes not from the build list
    const int handle;      // unique per load
    bool isLoaded = true;

    const std::vector<std::shared_ptr<SceneObject>>& rootObjects() const { return roots_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

// What scene notifications carry: a scene may be gone by the time a listener looks at it.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool operator==(const SceneInfo&) const = default;
};

}  // namespace engine
