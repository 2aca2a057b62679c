#pragma once
#include <vector>

#include "render/synthesized_sound.h"

namespace render {

// The game's sounds, generated at start so the game ships no audio files. Deterministic:
// the same names always give the same samples.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Every sound of the game: "pick", "drop", "pathFound", "jump", "longJump", "confetti",
    // "ambience" (the only looping one).
    static std::vector<SynthesizedSound> All();

    static SynthesizedSound Pick();
    static SynthesizedSound Drop();
    static SynthesizedSound PathFound();
    static SynthesizedSound Jump();
    static SynthesizedSound LongJump();
    static SynthesizedSound Confetti();
    static SynthesizedSound Ambience();
};

}  // namespace render
