/*
 * Publishes the level records through a static handle at creation.
 */
#include "flow/level_values.h"

#include "engine/core/statics.h"

engine::Handle<LevelValues> LevelValues::instance;
ENGINE_STATIC_RESET({ LevelValues::instance = nullptr; });

void LevelValues::OnCreate() { instance = this; }
