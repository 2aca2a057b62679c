#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "render/game_sound_library.h"
#include "render/generated_sound_sink.h"
#include "render/sound_synth.h"
#include "render/sound_synth_worker.h"
#include "support/engine_fixture.h"

namespace {

using render::GameSoundLibrary;
using render::Pcm16Sound;
using render::SoundSynth;
using render::SoundSynthWorker;

// Keeps the makers it is handed, as a backend does until a sound is needed.
class KeptMakers : public render::GeneratedSoundSink {
public:
    void AddGenerated(const std::string& path, render::SoundMaker make) override { makers[path] = std::move(make); }
    std::map<std::string, render::SoundMaker> makers;
};

class GameSoundLibraryTest : public testing_support::EngineTest {};

TEST_F(GameSoundLibraryTest, EachClipIsAsLongAsTheSoundItsBackendIsGiven) {
    KeptMakers sink;
    GameSoundLibrary::Register(engine().resources(), &sink);
    ASSERT_EQ(sink.makers.size(), SoundSynth::Recipes().size());
    // Asked for out of the worker's order, as the game may.
    for (const char* name : {"ambience", "pick", "confetti", "drop", "pathFound", "jump", "longJump"}) {
        SCOPED_TRACE(name);
        auto clip = engine().resources().Load<engine::AudioClip>(std::string("Sounds/") + name);
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(sink.makers.count(clip->path), 1u);
        const Pcm16Sound sound = sink.makers[clip->path]();
        EXPECT_EQ(sound.sampleRate, clip->frequency);
        EXPECT_EQ(sound.channels, clip->channels);
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(sound.frames()) / static_cast<float>(sound.sampleRate));
    }
}

// Without a device the game neither makes its sounds nor waits at start for a worker to stop,
// and its clips still end on time.
TEST_F(GameSoundLibraryTest, ASinkThatKeepsNoSoundIsGivenNone) {
    struct Deaf : KeptMakers {
        bool keepsSounds() const override { return false; }
    } sink;
    GameSoundLibrary::Register(engine().resources(), &sink);
    EXPECT_TRUE(sink.makers.empty());
    auto clip = engine().resources().Load<engine::AudioClip>("Sounds/ambience");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length, 1.f);
}

TEST(SoundSynthWorker, HandsOverTheSamplesTheSynthMakesEachOnce) {
    const auto recipes = SoundSynth::Recipes();
    SoundSynthWorker worker(recipes);
    // The last first: made by the one asking, or waited for, or taken as made.
    for (std::size_t i = recipes.size(); i-- > 0;) {
        SCOPED_TRACE(recipes[i].name);
        EXPECT_EQ(worker.Take(i).samples, recipes[i].make().ToPcm16().samples);
        EXPECT_TRUE(worker.Take(i).samples.empty()) << "handed over once: kept nowhere after";
    }
}

// A game that quits at once drops the worker wherever its thread stands (the sanitizer build
// sees a thread outliving it).
TEST(SoundSynthWorker, IsDestroyedSafelyWhereverItsWorkStands) {
    for (int i = 0; i < 20; ++i) {
        SoundSynthWorker worker(SoundSynth::Recipes());
        if (i % 2) {
            EXPECT_EQ(worker.Take(0).samples.size(), SoundSynth::Recipes()[0].sampleCount);
        }
    }
}

}  // namespace
