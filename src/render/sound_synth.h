#pragma once
#include <cstddef>
#include <span>

#include "render/synthesized_sound.h"

namespace render {

// How one of the game's sounds is made, with what is known of it before it is made.
struct SoundRecipe {
    const char* name;
    std::size_t sampleCount;  // so a clip's length is right before its samples exist
    bool loop;
    SynthesizedSound (*make)();
};

// The game's sounds, generated so the game ships no audio files. Deterministic: the same names
// always give the same samples.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Every sound of the game: "pick", "drop", "pathFound", "jump", "longJump", "confetti",
    // "ambience" (the only looping one).
    static std::span<const SoundRecipe> Recipes();

    static SynthesizedSound Pick();
    static SynthesizedSound Drop();
    static SynthesizedSound PathFound();
    static SynthesizedSound Jump();
    static SynthesizedSound LongJump();
    static SynthesizedSound Confetti();
    static SynthesizedSound Ambience();
};

}  // namespace render
