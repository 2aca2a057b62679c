#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// Hides what a level's result banner takes the place of (the level's title in play) while the
// result shows, and brings it back with the next menu.
class ResultBannerRoom : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> madeRoomFor;  // designer-set

    void OnStart() override;

private:
    void Hide() { Show(false); }
    void ShowAgain() { Show(true); }
    void Show(bool shown);
};
