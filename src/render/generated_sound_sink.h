#pragma once
#include <functional>
#include <string>

#include "render/pcm16_sound.h"

namespace render {

// Gives a sound's samples when called. A sink calls it at most once, when the sound is first
// needed, so a sound nobody plays is never made.
using SoundMaker = std::function<Pcm16Sound()>;

// An audio backend that plays the sounds made in code: it keeps their samples under the path
// their clip names.
class GeneratedSoundSink {
public:
    virtual ~GeneratedSoundSink() = default;
    virtual void AddGenerated(const std::string& path, SoundMaker make) = 0;
    // False when the sink would drop every sound (no device to play on): then none is made.
    virtual bool keepsSounds() const { return true; }
};

}  // namespace render
