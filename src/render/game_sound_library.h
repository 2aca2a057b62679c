#pragma once
#include "engine/core/resources.h"

namespace render {

class GeneratedSoundSink;

// The game's generated sounds as AudioClip assets under "Sounds/<name>" ("Sounds/pick",
// "Sounds/drop", "Sounds/pathFound", "Sounds/jump", "Sounds/longJump", "Sounds/confetti",
// "Sounds/ambience"), registered before the first scene so scene recipes can wire them.
class GameSoundLibrary {
public:
    static constexpr const char* kFolder = "Sounds";
    // With a backend the samples go to it as well, made on a worker thread from here on; without
    // one the clips play as silence. Each clip's length is right at once.
    static void Register(engine::Resources& resources, GeneratedSoundSink* backend);
};

}  // namespace render
