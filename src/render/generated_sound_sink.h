#pragma once
#include <string>

#include "render/synthesized_sound.h"

namespace render {

// An audio backend that plays the sounds made in code: it keeps their samples under the path
// their clip names.
class GeneratedSoundSink {
public:
    virtual ~GeneratedSoundSink() = default;
    virtual void AddGenerated(const std::string& path, const SynthesizedSound& sound) = 0;
};

}  // namespace render
