/*
 * Turns button presses into game state changes or scene reloads. Next level and retry share
 * LoadNewLevel and differ only in that the first advances the level counters beforehand.
 * LoadNewLevel then either reloads the active scene or, when sceneRestartOnLevelTransition is off
 * or there is no GameManagementMain, returns to the idle menu within the same scene.
 */
#include "flow/ui_buttons_functions.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"

engine::Handle<UiButtonsFunctions> UiButtonsFunctions::instance;
ENGINE_STATIC_RESET({ UiButtonsFunctions::instance = nullptr; });

void UiButtonsFunctions::OnCreate() { instance = this; }

void UiButtonsFunctions::ButtonTapToStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine) {
        engine::Log::Error("Tap to start: no GameStatesControl in the scene");
        return;
    }
    machine->ChangeGameStateTo(machine->gameStart.get());
}

void UiButtonsFunctions::ButtonNextLevel() {
    if (!GameManagementMain::instance) {
        engine::Log::Error("Next level: no GameManagementMain in the scene; the level stays the same");
    } else {
        // Has to precede LoadNewLevel, so that the menu state opens with the new level's counters.
        GameManagementMain::instance->NextLevelUpdate();
    }
    LoadNewLevel();
}

void UiButtonsFunctions::ButtonRetry() { LoadNewLevel(); }

void UiButtonsFunctions::LoadNewLevel() {
    const bool reload = GameManagementMain::instance && GameManagementMain::instance->sceneRestartOnLevelTransition;
    if (reload) {
        actionOnSceneRestart.Invoke();
        engine::SceneManager& scenes = engine::Engine::Current().scenes();
        engine::Scene* active = scenes.GetActiveScene();
        // The reload goes by build index, so a scene with a negative index can't be loaded this
        // way.
        if (!active || active->buildIndex < 0) {
            engine::Log::Error("Cannot reload the game scene: it is not in the build list");
            return;
        }
        scenes.LoadScene(active->buildIndex, engine::LoadSceneMode::Single);
        // No state change is requested here, because loading in Single mode replaces the scene the
        // state machine would act on.
        return;
    }
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine) {
        engine::Log::Error("Next level: no GameStatesControl in the scene");
        return;
    }
    machine->ChangeGameStateTo(machine->menuIdle.get());
}
