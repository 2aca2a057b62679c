#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

// Stored keys of the level counters and the auto-start switch.
inline const std::string kLevelIndexDisplayedKey = "levelIndexDisplayed";
inline const std::string kAutoGameStartAtMenuIdleKey = "autoGameStartAtMenuIdle";

// The level counters of a game scene: the displayed index grows without end and is stored on
// the device; the level index picks the designer-made level and wraps after the last one.
class GameManagementMain : public engine::Component {
public:
    static engine::Handle<GameManagementMain> instance;

    // Designer-set.
    bool usePreferenceStore = false;
    bool sceneRestartOnLevelTransition = false;
    int maxLevelIndex = 0;  // number of designer-made levels minus 1
    bool autoGameStartAtMenuIdleBool = false;

    int levelIndexDisplayed = 0;  // designer start value when the store is not read
    int levelIndex = 0;
    int autoGameStartAtMenuIdleInt = 0;

    void NextLevelUpdate();
    // The displayed index that follows `displayed`; at the largest value it stays there.
    static int DisplayedIndexAfter(int displayed);
    // Plays `displayed` in this scene and leaves the stored counter alone (a won level replayed).
    void PlayDisplayedWithoutStoring(int displayed);
    void LevelUpdateTo(int l);
    void TimeFreeze();
    void TimeUnFreeze();
    bool AutoGameStartAtMenuIdleOrNot();
    void SetAutoGameStartInGameAndPreference();

    void OnCreate() override;
    void OnStart() override;

private:
    void CalculateLevelIndex();
};
