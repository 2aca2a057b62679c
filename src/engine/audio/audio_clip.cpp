/*
 * Loads a clip through the current audio backend and remembers success; after a failure the next
 * call asks again.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_system.h"

namespace engine {

bool AudioClip::LoadAudioData() {
    if (!loaded_) loaded_ = AudioSystem::current().backend().Load(*this);
    return loaded_;
}

}  // namespace engine
