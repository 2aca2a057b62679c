/*
 * Checks the SDL sound backend end to end, from a clip's path through loading to a channel of its
 * mixer. The tests start sounds under voice numbers they choose themselves, then ask which channel
 * a voice holds, where -1 means none. Game sounds have to be registered with the engine's
 * resources before they can be fetched by name. Most tests run on a working dummy device, while
 * the last one opens no device at all.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "render/game_sound_library.h"
#include "render/sdl_audio_backend.h"
#include "render/synthesized_sound.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "wav_test_file.h"

namespace {

using render::GameSoundLibrary;
using render::SdlAudioBackend;

// SDL's dummy driver mixes for real without a sound card, as on CI machines.
class SdlAudioBackendTest : public testing_support::EngineTest {
protected:
    // Set in the constructor so that it is in place before a test body builds a backend, because
    // SDL reads the variable when its audio starts.
    SdlAudioBackendTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~SdlAudioBackendTest() override { unsetenv("SDL_AUDIODRIVER"); }
    std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        return engine().resources().Load<engine::AudioClip>(std::string("Sounds/") + name);
    }
};

TEST_F(SdlAudioBackendTest, RegistersEveryGameSoundAsAClipByName) {
    GameSoundLibrary::Register(engine().resources(), nullptr);
    for (const char* name : {"pick", "drop", "pathFound", "jump", "longJump", "confetti", "ambience"}) {
        SCOPED_TRACE(name);
        auto clip = Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length, 0.05f);
        // The path is what leads a backend to the samples; a clip built without one counts as
        // silence.
        EXPECT_FALSE(clip->path.empty());
    }
}

TEST_F(SdlAudioBackendTest, VoicesPlayStopAndNeverStopAnotherVoicesSound) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.deviceOpen());
    GameSoundLibrary::Register(engine().resources(), &backend);
    auto ambience = Clip("ambience");
    auto pick = Clip("pick");
    ASSERT_TRUE(backend.Load(*ambience));
    backend.Start(1, *ambience, 0.5f, true);
    // Unlike the ambience, this clip gets no Load call first, and Start alone must still give it a
    // channel.
    backend.Start(2, *pick, 1.f, false);
    const int ambienceChannel = backend.ChannelOf(1);
    EXPECT_GE(ambienceChannel, 0);
    EXPECT_GE(backend.ChannelOf(2), 0);
    EXPECT_NE(backend.ChannelOf(2), ambienceChannel);
    backend.Stop(2);
    EXPECT_EQ(backend.ChannelOf(2), -1);
    EXPECT_EQ(backend.ChannelOf(1), ambienceChannel) << "stopping one voice leaves the other playing";
    backend.Stop(2);  // twice is harmless
    backend.SetPaused(1, true);
    backend.SetVolume(1, 2.f);
    backend.Stop(1);
    EXPECT_EQ(backend.ChannelOf(1), -1);
}

TEST_F(SdlAudioBackendTest, AClipThatCannotBeFoundStaysSilentAndSaysSo) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.deviceOpen());
    engine::AudioClip missing("wind", 1.f, "/no/such/wind.wav");
    EXPECT_FALSE(backend.Load(missing));
    backend.Start(3, missing, 1.f, false);
    EXPECT_EQ(backend.ChannelOf(3), -1);
    // Load and Start each tried the clip, so two failures must leave one warning.
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u) << "said once, not on every try";
    engine::AudioClip silence("pause", 1.f);
    EXPECT_TRUE(backend.Load(silence)) << "a clip without samples is silence, ready at once";
}

TEST_F(SdlAudioBackendTest, AVoiceWhoseSoundEndedHasNoChannelThoughAnotherVoiceTookIt) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.deviceOpen());
    render::SynthesizedSound tick;
    tick.samples.assign(441, 0.5f);  // 10 ms
    // The generator moves its samples out, so a second call would have nothing to give. Both
    // voices below play this clip, so the backend has to keep the first result.
    backend.AddGenerated("generated:tick", [pcm = tick.ToPcm16()]() mutable { return std::move(pcm); });
    engine::AudioClip clip("tick", 0.01f, "generated:tick");
    backend.Start(1, clip, 1.f, false);
    const int channel = backend.ChannelOf(1);
    ASSERT_GE(channel, 0);
    // Mixing runs on SDL's own time, so the test polls every 10 ms and gives up after about 5 s
    // instead of hanging.
    for (int waited = 0; backend.ChannelOf(1) >= 0 && waited < 5000; waited += 10) SDL_Delay(10);
    EXPECT_EQ(backend.ChannelOf(1), -1) << "the mixer ended the sound";
    // Looped, so this sound cannot end by itself before the checks below.
    backend.Start(2, clip, 1.f, true);
    EXPECT_EQ(backend.ChannelOf(2), channel) << "the first free channel";
    EXPECT_EQ(backend.ChannelOf(1), -1);
    backend.Stop(1);
    EXPECT_EQ(backend.ChannelOf(2), channel) << "the ended voice's stop leaves the new sound alone";
}

TEST_F(SdlAudioBackendTest, WavFilesPlayAndOtherFilesStaySilentSayingSoOnce) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.deviceOpen());
    testing_support::TempFolder folder;
    // 4410 values over 2 channels are 2205 frames, which at 22050 Hz last the 0.1 s given to the
    // clip below.
    testing_support::WriteWavFile(folder.File("bell.wav"), 22050, 2, std::vector<std::int16_t>(4410, 8000));
    std::ofstream(folder.File("wind.ogg")) << "not a sound SDL reads";
    engine::AudioClip bell("bell", 0.1f, folder.File("bell.wav"));
    engine::AudioClip wind("wind", 1.f, folder.File("wind.ogg"));
    EXPECT_TRUE(backend.Load(bell));
    backend.Start(1, bell, 1.f, true);
    EXPECT_GE(backend.ChannelOf(1), 0);
    // Two rounds of Load and Start make four failed tries, against the single warning expected
    // below.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(backend.Load(wind));
        backend.Start(2, wind, 1.f, false);
        EXPECT_EQ(backend.ChannelOf(2), -1);
    }
    const auto warnings = LinesOf(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"wind\" stays silent"), std::string::npos) << warnings[0];
}

TEST_F(SdlAudioBackendTest, TheEnginePlaysThroughItFromAnAudioSource) {
    auto owned = std::make_unique<SdlAudioBackend>();
    // Ownership moves to the audio system below, so the raw pointer is kept for the checks, and
    // registration has to use the backend before the move empties `owned`.
    SdlAudioBackend* backend = owned.get();
    GameSoundLibrary::Register(engine().resources(), owned.get());
    engine().Service<engine::AudioSystem>().SetBackend(std::move(owned));
    engine::AudioSource* source = nullptr;
    LoadTestScene([&] {
        source = engine::SceneObject::Create("Sfx")->AddComponent<engine::AudioSource>();
        source->playOnCreate = false;
        source->clip = Clip("drop");
    });
    source->Play();
    RunFrames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->playingChannels(), 1) << "the mixer plays the source's sound";
    source->Stop();
    // No frame runs in between, so stopping a source must reach the mixer at once.
    EXPECT_EQ(backend->playingChannels(), 0);
}

TEST(SdlAudioBackendWithoutDevice, StaysSilentWithoutFailing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope destroys the backend before the driver variable is cleared.
        SdlAudioBackend backend;
        EXPECT_FALSE(backend.deviceOpen());
        engine::AudioClip clip("pick", 0.1f, "generated:pick");
        // No sound was registered under this path, yet without a device Load still reports
        // success, so callers need no special case.
        EXPECT_TRUE(backend.Load(clip));
        backend.Start(1, clip, 1.f, false);
        EXPECT_EQ(backend.ChannelOf(1), -1);
        backend.Stop(1);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
