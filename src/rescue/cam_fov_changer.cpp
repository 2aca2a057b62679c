/*
 * Sets the main camera's field of view from fovInLevels each time the menu idle state triggers,
 * with level index 0 when there is no GameManagementMain. A missing camera or list entry gives a
 * warning and leaves the view as it was.
 */
#include "rescue/cam_fov_changer.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"

void CamFovChanger::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (machine && machine->menuIdle) machine->menuIdle->actionOnStateTrigger.Add(this, &CamFovChanger::FovSetToRight);
}

void CamFovChanger::FovSetToRight() {
    const int levelIndex = GameManagementMain::instance ? GameManagementMain::instance->levelIndex : 0;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("CamFovChanger: no main camera");
        return;
    }
    // With three entries the indices 0 to 2 pass, and 3 keeps the present field of view.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(fovInLevels.size())) {
        engine::Log::Warning("CamFovChanger: fovInLevels has no entry for level index " + std::to_string(levelIndex) +
                             "; the field of view stays " + std::to_string(camera->fieldOfView));
        return;
    }
    camera->fieldOfView = fovInLevels[levelIndex];
}
