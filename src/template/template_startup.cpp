/*
 * Registers one named hook through which the engine's start-up sequence reaches
 * GameManager::OnGameStart.
 */
#include "template/template_startup.h"

#include "template/game_manager/game_manager.h"

namespace Orvane::Toolset {

void RegisterStartupHooks(engine::StartupHooks& hooks) {
    hooks.Register(engine::StartupPhase::BeforeFirstScene, "GameManager", [] { GameManager::OnGameStart(); });
}

}  // namespace Orvane::Toolset
