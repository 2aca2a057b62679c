#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"

// The widgets the autoplay player taps, by object name, found once and kept: searching every
// scene for a name on every frame cost a tenth of a headless run. A kept object that is
// destroyed (its scene unloaded) is looked up again, and a name not found is looked for again
// once new objects have been made. The names are each used by one object at a time, so the kept
// object is the one a search by name would find whenever it is shown.
class KeptWidgets {
public:
    // The object of that name when it is active in its hierarchy, else null.
    engine::SceneObject* Shown(const std::string& name);

private:
    struct Kept {
        engine::Handle<engine::SceneObject> object;
        long long missedWhenMade = -1;  // the engine's count of objects made when last not found
    };
    std::unordered_map<std::string, Kept> kept_;
};
