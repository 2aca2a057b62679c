/*
 * Registers the level list, the events and the manager template that ties them together. The
 * assets are made first, because the template's function captures them and hands them to the
 * manager it sets up. Managers made from the template therefore share one level list and one set
 * of events.
 */
#include "content/game_manager_template.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/game_scene_recipe.h"
#include "engine/scene/scene_object.h"
#include "template/game_event/game_event.h"
#include "template/game_manager/game_manager.h"
#include "template/game_manager/level_data_manager.h"

namespace content {

using Orvane::Toolset::GameManager;
using Orvane::Toolset::LevelDataManager;
using Orvane::Toolset::GameEvent::GameEvent;

void GameManagerTemplate::RegisterForTheGame(engine::Resources& resources, int numberOfLevels) {
    // A negative count becomes zero first, since casting -1 to size_t would ask for an enormous
    // vector. A count of 3 gives three entries that all name the same scene.
    Register(resources, std::vector<std::string>(static_cast<size_t>(std::max(numberOfLevels, 0)), GameSceneRecipe::kSceneName));
}

void GameManagerTemplate::Register(engine::Resources& resources, const std::vector<std::string>& levelScenes) {
    const std::string folder = std::string(kFolder) + "/";
    auto levels = std::make_shared<LevelDataManager>();
    for (const std::string& scene : levelScenes) {
        LevelDataManager::LevelInformation level;
        level.levelScene.sceneName = scene;
        levels->_levelInformation.push_back(level);
    }
    resources.RegisterAsset(folder + "LevelDataManager", levels);
    std::shared_ptr<GameEvent> events[4];
    // The position in kEventNames decides which event is which: events[2] is registered as
    // OnLevelStartedEvent and assigned to that field below. Reordering the names means changing
    // the assignments too.
    for (int i = 0; i < 4; ++i) {
        events[i] = std::make_shared<GameEvent>();
        resources.RegisterAsset(folder + kEventNames[i], events[i]);
    }
    // The manager holds its assets by handle; the resources and this template keep them.
    resources.RegisterTemplate({GameManager::kTemplateName, [levels, events](engine::SceneObject& root) {
                                    root.name = GameManager::kTemplateName;
                                    auto* manager = root.AddComponent<GameManager>();
                                    manager->_levelDataManager = levels.get();
                                    manager->_OnDataLoadedEvent = events[0].get();
                                    manager->_OnSceneLoadedEvent = events[1].get();
                                    manager->_OnLevelStartedEvent = events[2].get();
                                    manager->_OnLevelEndedEvent = events[3].get();
                                }});
}

}  // namespace content
