/*
 * Publishes the component through a static handle at creation; a later one replaces it.
 */
#include "flow/current_level_values.h"

#include "engine/core/statics.h"

engine::Handle<CurrentLevelValues> CurrentLevelValues::instance;
ENGINE_STATIC_RESET({ CurrentLevelValues::instance = nullptr; });

void CurrentLevelValues::OnCreate() { instance = this; }
