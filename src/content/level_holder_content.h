#pragma once
#include "content/game_scene_objects.h"
#include "engine/core/action_list.h"
#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "puzzle/level_data.h"

class LevelValues;
class LevelValuesHolder;

namespace content {

// Sits on a level's holder and builds the level's objects (grid, sockets, rocks, chunks, stage)
// under it the first time the holder is active while its level is the one to play, or at once
// in a scene without a GameManagementMain. A game scene keeps every level's holder side by side,
// so a scene of 150 levels loads as fast as one. The objects take the place in creation order
// the holder kept for them, so they start and tick exactly as if made with the scene. The
// level's records in LevelValuesHolder and LevelValues are filled in as they are built.
class LevelHolderContent : public engine::Component {
public:
    // Creation numbers kept per level: a 16 x 16 level makes well under a tenth of them.
    static constexpr long long kCreationSlot = 1 << 16;

    // Designer-set.
    puzzle::LevelData level;
    int levelIndex = 0;
    engine::Handle<LevelValuesHolder> levelValuesHolder;  // its record of this level is filled in
    engine::Handle<LevelValues> levelValues;              // likewise
    engine::CreationSlot creationSlot;

    bool built() const { return built_; }
    // The level's objects, built now if they were not yet (tools and tests; play builds them
    // when the level is shown).
    const LevelSceneObjects& Objects();
    // Calls `added` with the level's objects once they are built (now, if they are), inside
    // their build: what it makes joins the level's objects.
    void WhenBuilt(std::function<void(const LevelSceneObjects&)> added, engine::Object* target);

    void OnEnable() override;

private:
    void Publish();

    engine::ActionList<const LevelSceneObjects&> actionOnBuilt_;
    LevelSceneObjects objects_;
    bool built_ = false;
};

}  // namespace content
