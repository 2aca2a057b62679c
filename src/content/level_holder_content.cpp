/*
 * Builds a level's scene objects once, on first demand, and shares the result. Either OnEnable,
 * for the level being played, or any call to Objects starts the build, which fills the shared
 * level records and then runs the waiting callbacks. WhenBuilt accepts callbacks both before and
 * after that moment.
 */
#include "content/level_holder_content.h"

#include "content/level_scene_builder.h"
#include "engine/log/log.h"
#include "flow/game_management_main.h"
#include "flow/level_values.h"
#include "flow/level_values_holder.h"

namespace content {

void LevelHolderContent::OnEnable() {
    // The level counter is final once the flow's creation hooks have run, and the flow is made
    // before the levels: a level not to be played stays an empty holder.
    const GameManagementMain* management = GameManagementMain::instance.get();
    // Without a GameManagementMain there is no level to compare with, so every holder that is
    // enabled builds.
    if (!built_ && (!management || management->levelIndex == levelIndex)) Objects();
}

const LevelSceneObjects& LevelHolderContent::Objects() {
    if (built_) return objects_;
    // Set before the build starts, so a call to Objects from inside it returns objects_ instead of
    // building a second time.
    built_ = true;
    engine::SceneObject& holder = gameObject();
    engine::Engine::Current().BuildUnder(holder, creationSlot, [&] {
        objects_ = LevelSceneBuilder::BuildContent(holder, level);
        // Comes before the callbacks, so they find the level records already filled.
        Publish();
        actionOnBuilt_.Invoke(objects_);
    });
    return objects_;
}

void LevelHolderContent::WhenBuilt(std::function<void(const LevelSceneObjects&)> added, engine::Object* target) {
    if (!built_) {
        actionOnBuilt_.Add(std::move(added), target);
        return;
    }
    // Too late to wait, so the callback runs at once, under the same holder and creation slot as
    // the build itself.
    engine::Engine::Current().BuildUnder(gameObject(), creationSlot, [&] { added(objects_); });
}

void LevelHolderContent::Publish() {
    if (LevelValuesHolder* holder = levelValuesHolder.get()) {
        // Only the LevelReferences part of the record is overwritten; its other fields keep their
        // values.
        if (levelIndex >= 0 && levelIndex < static_cast<int>(holder->levelValues.size()))
            static_cast<LevelReferences&>(holder->levelValues[levelIndex]) = objects_;
        else
            engine::Log::Error("Level " + level.fileName + " has no record in LevelValuesHolder", this);
    }
    if (LevelValues* records = levelValues.get()) {
        if (levelIndex >= 0 && levelIndex < static_cast<int>(records->levelValuesToAssign.size()))
            records->levelValuesToAssign[levelIndex].playerInitialTransformRef = objects_.playerInitialPos;
    }
}

}  // namespace content
