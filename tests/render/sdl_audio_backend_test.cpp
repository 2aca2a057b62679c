/*
 * Runs the game's sounds through SDL_mixer and checks which voices get a channel. The fixture
 * picks SDL's dummy driver, then tests register the sound library as clips and drive a backend
 * directly by voice number, or hand it to the engine's audio system and play from a source.
 * Results are read back through ChannelOf, where -1 means no channel, and through the mixer's own
 * count. The last test goes without a device altogether.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "render/game_sound_library.h"
#include "render/sdl_audio_backend.h"
#include "support/engine_fixture.h"

namespace {

using render::GameSoundLibrary;
using render::SdlAudioBackend;

// SDL's dummy driver mixes for real without a sound card, as on CI machines.
class SdlAudioBackendTest : public testing_support::EngineTest {
protected:
    // SDL reads the variable when audio is opened, so it is set before a test body creates its
    // backend. It belongs to the whole process, and the destructor clears it for the tests that
    // follow.
    SdlAudioBackendTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~SdlAudioBackendTest() override { unsetenv("SDL_AUDIODRIVER"); }
    std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        return engine().resources().Load<engine::AudioClip>(std::string("Sounds/") + name);
    }
};

TEST_F(SdlAudioBackendTest, RegistersEveryGameSoundAsAClipByName) {
    // No backend is given: names, lengths and paths must be there without one.
    GameSoundLibrary::Register(engine().resources(), nullptr);
    for (const char* name : {"pick", "drop", "pathFound", "jump", "longJump", "confetti", "ambience"}) {
        SCOPED_TRACE(name);
        auto clip = Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length, 0.05f);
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
    // Unlike the ambience, this clip was not loaded by the test first, and it must still get a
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
    // A volume above 1 on a paused voice only has to be accepted; the voice must still stop
    // afterwards.
    backend.SetVolume(1, 2.f);
    backend.Stop(1);
    EXPECT_EQ(backend.ChannelOf(1), -1);
}

TEST_F(SdlAudioBackendTest, AClipThatCannotBeFoundStaysSilentAndSaysSo) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.deviceOpen());
    engine::AudioClip missing("wind", 1.f, "/no/such/wind.wav");
    EXPECT_FALSE(backend.Load(missing));
    // The second try at the same clip, after Load; the single warning expected below covers both.
    backend.Start(3, missing, 1.f, false);
    EXPECT_EQ(backend.ChannelOf(3), -1);
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u) << "said once, not on every try";
    engine::AudioClip silence("pause", 1.f);
    EXPECT_TRUE(backend.Load(silence)) << "a clip without samples is silence, ready at once";
}

TEST_F(SdlAudioBackendTest, TheEnginePlaysThroughItFromAnAudioSource) {
    auto owned = std::make_unique<SdlAudioBackend>();
    // Registered before the move, since owned.get() would be null after it. The backend object
    // itself stays the same, so the library's pointer remains good.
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
    // Channel -1 asks for the number playing on all channels, so 1 also shows that nothing else
    // sounds.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the mixer plays the source's sound";
    source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudioBackendWithoutDevice, StaysSilentWithoutFailing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner block destroys the backend before the variable is cleared.
        SdlAudioBackend backend;
        EXPECT_FALSE(backend.deviceOpen());
        engine::AudioClip clip("pick", 0.1f, "generated:pick");
        // Load succeeds even without a device, so callers need no special case for a silent
        // machine.
        EXPECT_TRUE(backend.Load(clip));
        backend.Start(1, clip, 1.f, false);
        EXPECT_EQ(backend.ChannelOf(1), -1);
        backend.Stop(1);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
