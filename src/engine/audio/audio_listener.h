#pragma once
#include "engine/scene/component.h"

namespace engine {

// Where the player hears from; the master volume applies to every source.
// A scene should have exactly one; a second one is reported.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float v);

    void OnEnable() override;
};

}  // namespace engine
