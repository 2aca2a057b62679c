#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "render/pcm16_sound.h"
#include "render/sound_synth.h"

namespace render {

// Makes sounds on a thread of its own, in order, so that making them keeps no frame waiting.
// Each sound is handed over once: a sound asked for before the thread reaches it is made by the
// one asking, a sound being made is waited for. Destroyed, it makes no more and waits only for
// the sound in hand.
class SoundSynthWorker {
public:
    explicit SoundSynthWorker(std::span<const SoundRecipe> recipes);
    ~SoundSynthWorker();
    SoundSynthWorker(const SoundSynthWorker&) = delete;
    SoundSynthWorker& operator=(const SoundSynthWorker&) = delete;

    // The samples of recipe `index`, 16-bit; empty if they were taken before.
    Pcm16Sound Take(std::size_t index);

private:
    enum class State { Waiting, Making, Made, Taken };
    struct Slot {
        State state = State::Waiting;
        Pcm16Sound sound;
    };
    void Run();
    static Pcm16Sound MakeNow(const SoundRecipe& recipe) { return recipe.make().ToPcm16(); }

    std::span<const SoundRecipe> recipes_;
    std::mutex mutex_;
    std::condition_variable made_;
    std::vector<Slot> slots_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace render
