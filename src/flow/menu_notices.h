#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

// Stored once the player has been told that the levels start again.
inline constexpr const char* kLevelsStartAgainShownKey = "levelsStartAgainNoticeShown";

// What the menu tells the player besides the level number, each time the menu opens: the
// level's name, a one-time notice when the designer levels start again from the first, and
// that sound is off for want of an audio device.
class MenuNotices : public engine::Component {
public:
    // Designer-set.
    std::vector<engine::Handle<engine::Text>> levelNameTexts;
    engine::Handle<engine::SceneObject> levelsStartAgainNotice;
    engine::Handle<engine::SceneObject> noAudioDeviceNotice;

    void OnMenuOpened();

    void OnStart() override;

private:
    int shownAtLevel_ = -1;  // the displayed level whose menu showed the start-again notice
};
