#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace com::velmor::gameplay::service {

// One clip the AudioManager can play by name, with its mix and the switch it obeys.
struct AudioClipAttribute {
    std::string name;  // set from audioClip at start
    bool usePreloadedAudioSource = false;
    float volumn = 1.f;
    std::shared_ptr<engine::AudioClip> audioClip;
    bool IsMusic = false;
    bool IsSoundFX = false;
};

}  // namespace com::velmor::gameplay::service
