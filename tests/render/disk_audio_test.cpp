// The game's sound as a player would hear it, through SDL's disk audio driver, which writes
// what the mixer plays to a file in real time: the music plays at the menu, a chunk's drop
// sounds its cue, and the music and sound switches silence them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "board/ice_tile_chunk.h"
#include "content/game_scene_recipe.h"
#include "content/level_holder_content.h"
#include "engine/audio/audio_system.h"
#include "flow/audio_switches.h"
#include "flow/game_states_control.h"
#include "puzzle/level_file_parser.h"
#include "render/game_sound_library.h"
#include "render/sdl_audio_backend.h"
#include "support/engine_fixture.h"
#include "support/play_test_level.h"
#include "support/temp_folder.h"

namespace {

class DiskAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        auto backend = std::make_unique<render::SdlAudioBackend>();
        if (!backend->deviceOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
        render::GameSoundLibrary::Register(engine().resources(), backend.get());
        engine().Service<engine::AudioSystem>().SetBackend(std::move(backend));
        puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(testing_support::kPlayTestLevel, "sound.level");
        ASSERT_TRUE(parsed.ok()) << parsed.error.Describe();
        level = *parsed.level;
        LoadTestScene([&] { built = content::GameSceneRecipe::Build({level}); }, content::GameSceneRecipe::kSceneName);
        RunFrames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();  // closes the device before the file goes
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Frames at the pace of the clock on the wall, as the mixer's thread writes in real time.
    void Play(int milliseconds) {
        for (int t = 0; t < milliseconds; t += 16) {
            RunFrames(1);
            SDL_Delay(16);
        }
    }
    // The loudest sample the mixer wrote while the game played `milliseconds`, once what was
    // asked before has had a moment to reach the mixer (16-bit stereo, as the device opens).
    int LoudestWhilePlaying(int milliseconds) {
        Play(120);
        return LoudestPlayedFrom(std::filesystem::file_size(recording), milliseconds);
    }
    // From a place in the recording: a short sound is measured from when it starts, however slow
    // the frames around it run.
    int LoudestPlayedFrom(std::uintmax_t from, int milliseconds) {
        Play(milliseconds);
        const auto to = std::filesystem::file_size(recording);
        std::ifstream in(recording, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<std::int16_t> samples((to - from) / sizeof(std::int16_t));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        EXPECT_GT(samples.size(), 44100u * 2 * milliseconds / 1000 / 2) << "the driver wrote less than half the time";
        int loudest = 0;
        for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        return loudest;
    }
    // A chunk picked and set down where it was: it lands, and sounds its drop. Where the
    // recording stood when it was set down.
    std::uintmax_t Drop() {
        IceTileChunk* chunk = built.levels[0]->Objects().icetileChunks[0].get();
        chunk->GetItClicked();
        Play(400);  // the pick's own sound dies away
        const std::uintmax_t at = std::filesystem::file_size(recording);
        chunk->GetClickReleased();
        return at;
    }

    static constexpr int kSilence = 64;   // of 32767: rounding in the mixer at most
    static constexpr int kAudible = 1000;

    testing_support::TempFolder folder;
    std::string recording = folder.File("mixer.raw");
    puzzle::LevelData level;
    content::GameSceneObjects built;
};

TEST_F(DiskAudioTest, TheMusicPlaysADropSoundsItsCueAndTheSwitchesSilenceThem) {
    AudioSwitches::EnableMusic();
    AudioSwitches::EnableSoundFX();
    EXPECT_GT(LoudestWhilePlaying(400), kAudible) << "no music at the menu";
    AudioSwitches::DisableMusic();
    EXPECT_LT(LoudestWhilePlaying(300), kSilence) << "the music switch left it playing";

    GameStatesControl* states = GameStatesControl::instance.get();
    states->ChangeGameStateTo(states->gameStart.get());
    Play(100);
    EXPECT_GT(LoudestPlayedFrom(Drop(), 320), kAudible) << "the drop made no sound";
    Play(600);
    EXPECT_LT(LoudestWhilePlaying(200), kSilence) << "the drop's cue did not end";

    AudioSwitches::DisableSoundFX();
    Drop();
    EXPECT_LT(LoudestWhilePlaying(200), kSilence) << "the sound switch left the drop's cue on";
}

}  // namespace
