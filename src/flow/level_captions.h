#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

// One line of onboarding as play begins: what the level brings that the player has not been told
// yet (how to drag, a rock, a long floe, a floe that moves twice). Each is said once on the
// device, the first time a level brings it.
class LevelCaptions : public engine::Component {
public:
    struct Novelty {
        std::string key;      // names it in the store: "caption" + key + "Shown"
        std::string caption;  // one line
    };
    // Designer content: what a level (by level index) brings, most worth saying first.
    std::function<std::vector<Novelty>(int levelIndex)> noveltiesOf;
    engine::Handle<engine::Text> captionText;

    static std::string ShownKey(const std::string& key) { return "caption" + key + "Shown"; }

    void OnStart() override;
    // The caption for the level entering play: the first novelty not said before, or none.
    void ShowForCurrentLevel();
};
