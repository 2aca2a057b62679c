/*
 * Publishes the newest controller through a static handle, which the static reset clears again.
 */
#include "rescue/bear_anim_controller.h"

#include "engine/core/statics.h"

engine::Handle<BearAnimController> BearAnimController::instance;
ENGINE_STATIC_RESET({ BearAnimController::instance = nullptr; });

void BearAnimController::OnCreate() { instance = this; }
