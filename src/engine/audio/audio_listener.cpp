/*
 * Forwards the listener's volume to the current audio system, so the value belongs to the engine
 * and not to a component, and counts the active listeners on enable to report a surplus.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/physics/scene_components.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::current().listenerVolume(); }
void AudioListener::SetVolume(float v) { AudioSystem::current().SetListenerVolume(v); }

void AudioListener::OnEnable() {
    const size_t count = ActiveComponentsInScenes<AudioListener>().size();
    if (count > 1)
        Log::Warning("There are " + std::to_string(count) + " audio listeners in the scene. Please ensure there is always exactly one audio listener in the scene.");
}

}  // namespace engine
