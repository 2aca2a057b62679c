/*
 * Plays through a small rescue and checks which clips start, in what order, and what happens when
 * clips are missing or the player has switched sound off. BuildScene registers fake clips,
 * installs a backend that records starts in the test's list, builds the scene and begins play. A
 * test then notes the list's length as a mark, acts on a chunk, and compares the clips started
 * since that mark. Preferences must be stored before BuildScene, because the ambience begins while
 * it runs.
 */
#include "content/sound_cues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/ice_tile_chunk.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/game_scene_recipe.h"
#include "content/level_holder_content.h"
#include "content/level_space.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/prefs/preference_store.h"
#include "flow/audio_switches.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_states_control.h"
#include "flow/level_result_evaluation_system.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_geometry.h"
#include "services/audio/audio_manager.h"
#include "support/engine_fixture.h"

namespace content {
namespace {
using com::velmor::gameplay::service::AudioManager;
using engine::Vector3;

// 5 x 5: the middle line is all ice (b at cell 10, a over 11-13, c at 14). Set down on the
// free corner 24, b opens 4-9-8-7-6-5-10-15-20.
const char* const kLevel =
    "name = Sound Test\n"
    "water:\n"
    "D . . . .\n"
    ". . . . .\n"
    ". . . . .\n"
    ". . . . .\n"
    "X . . . S\n"
    "ice:\n"
    ". . . . .\n"
    ". . . . .\n"
    "b a a a c\n"
    ". . . . .\n"
    ". . . . .\n";
// The last cell of the far line: 4 * 5 + 4. It is free, as the ice fills only cells 10 to 14, and
// it lies off the route that leaving cell 10 opens.
constexpr int kOpeningCell = 24;

// The complete set of cues. The first test expects one audio entry for each name, with "ambience"
// the only music, so a new cue has to be added here.
const std::vector<std::string> kClipNames = {"pick", "drop", "pathFound", "jump", "longJump", "confetti", "ambience"};

// Remembers which clip each voice started, and whether it loops.
class RecordingBackend : public engine::SilentAudioBackend {
public:
    struct Started {
        std::string clip;
        bool loop;
    };
    explicit RecordingBackend(std::vector<Started>& starts) : starts_(starts) {}
    void Start(int, const engine::AudioClip& clip, float, bool loop) override { starts_.push_back({clip.name, loop}); }

private:
    // Refers to the test's own list, since the backend itself is handed over to the audio system
    // and the test keeps no pointer to it.
    std::vector<Started>& starts_;
};

class SoundCuesTest : public testing_support::EngineTest {
protected:
    // Registers a short fake clip under "Sounds/" for each name, then builds the game scene.
    void BuildScene(const std::vector<std::string>& clips) {
        // Clips and backend go in before the scene is built: the scene looks the clips up while
        // building, and the ambience's first start would otherwise go unrecorded.
        for (const std::string& name : clips)
            engine().resources().RegisterAsset("Sounds/" + name, std::make_shared<engine::AudioClip>(name, 0.4f));
        engine::AudioSystem::current().SetBackend(std::make_unique<RecordingBackend>(starts));
        puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(kLevel, "sound.level");
        ASSERT_TRUE(parsed.ok()) << parsed.error.Describe();
        level = *parsed.level;
        LoadTestScene([&] { built = GameSceneRecipe::Build({level}); }, GameSceneRecipe::kSceneName);
        RunFrames(1);
        cues = built.sceneRoot->GetComponentInChildren<SoundCues>(true);
        ASSERT_NE(cues, nullptr);
        // Counts wins through the same event the game raises, so the tests can tell that sound
        // cues neither block a win nor cause a second one.
        LevelResultEvaluationSystem::instance->actionLevelSuccess.Add([this] { ++wins; });
        GameStatesControl* states = GameStatesControl::instance.get();
        states->ChangeGameStateTo(states->gameStart.get());
        RunFrames(2);
    }

    // The level's chunks and the scene's chunks share one order, so the position found by letter
    // serves for both. Gives null for an unknown letter.
    IceTileChunk* Chunk(char letter) const {
        for (std::size_t i = 0; i < level.chunks.size(); ++i)
            if (level.chunks[i].letter == letter) return built.levels[0]->Objects().icetileChunks[i].get();
        return nullptr;
    }
    Vector3 Cell(int index) const {
        return ToVector3(puzzle::LevelGeometry::CellCentre(level, level.RowOf(index), level.CollumnOf(index)));
    }

    // Holds the chunk, carries it to `where` (where it is, for a tap), lets go and waits for it
    // to land and rise.
    void PickAndSetDown(IceTileChunk& chunk, Vector3 where) {
        chunk.GetItClicked();
        chunk.transform().SetPosition(where);
        RunFrames(2);
        chunk.GetClickReleased();
        RunUntil([&] { return chunk.iceTileChunkStateCurrent == IceTileChunkState::Stationary; });
    }
    // Tests the condition before each frame, so one that already holds costs no frames. The
    // default limit is 1800 frames, or 30 seconds at 60 a second. The ASSERT marks the test as
    // failed but leaves only this helper, so the caller carries on.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames && !done(); ++i) RunFrames(1);
        ASSERT_TRUE(done()) << "not reached within " << maxFrames << " frames";
    }
    bool ConfettiPlaying() const {
        const engine::ParticleSystem* confetti = GameFlowEssemtials::instance->confettiParticle.get();
        return confetti && confetti->isPlaying();
    }
    // The clips started since the mark, in order.
    std::vector<std::string> StartedSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < starts.size(); ++i) out.push_back(starts[i].clip);
        return out;
    }
    // Counts only lines that mention the sounds or an audio source, so the exact counts in the
    // tests are not upset by other log output.
    long SoundLines(engine::LogType type) const {
        const auto lines = LinesOf(type);
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Sounds") != std::string::npos || l.find("AudioSource") != std::string::npos;
        });
    }
    // Whether a source of the AudioManager plays the clip now.
    static bool Playing(const std::string& clip) {
        // A source may have no audio source behind it or no clip set, and both are passed over
        // before the name is compared.
        for (const auto& source : AudioManager::Instance->audioSources())
            if (const engine::AudioSource* s = source.audioSourceReference.get();
                s && s->isPlaying() && s->clip && s->clip->name == clip)
                return true;
        return false;
    }
    // Takes its argument by value, so the caller's list keeps the order in which the clips
    // started.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    puzzle::LevelData level;
    GameSceneObjects built;
    SoundCues* cues = nullptr;
    std::vector<RecordingBackend::Started> starts;
    int wins = 0;
};

TEST_F(SoundCuesTest, EveryClipIsAnAudioManagerEntryAndOnlyTheAmbienceLoopsFromTheStart) {
    BuildScene(kClipNames);
    EXPECT_EQ(cues->gameObject().name, "Sounds");
    ASSERT_TRUE(AudioManager::Instance);
    ASSERT_EQ(AudioManager::Instance->audio.size(), kClipNames.size());
    for (const auto& entry : AudioManager::Instance->audio)
        EXPECT_EQ(entry.IsMusic, entry.name == "ambience") << entry.name;
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, "ambience");
    EXPECT_TRUE(starts[0].loop);
    // Two seconds is five times the 0.4 second clip. A clip played once would have ended by then,
    // so the ambience can still be playing only because it loops.
    RunSeconds(2.0);  // several clip lengths
    EXPECT_TRUE(Playing("ambience"));
    EXPECT_FALSE(Playing("pick"));
}

TEST_F(SoundCuesTest, EveryChunkSoundsItsPickAndItsLanding) {
    BuildScene(kClipNames);
    for (char letter : {'a', 'b', 'c'}) {
        SCOPED_TRACE(std::string("chunk ") + letter);
        IceTileChunk* chunk = Chunk(letter);
        ASSERT_NE(chunk, nullptr);
        const std::size_t mark = starts.size();
        // The pick sounds within this call, before a frame runs, while the drop is heard only once
        // the chunk has landed.
        chunk->GetItClicked();
        EXPECT_EQ(StartedSince(mark), std::vector<std::string>{"pick"});
        EXPECT_TRUE(Playing("pick"));
        // A tap: the chunk lands back on its own cells.
        RunFrames(2);
        chunk->GetClickReleased();
        RunUntil([&] { return chunk->iceTileChunkStateCurrent == IceTileChunkState::Stationary; });
        EXPECT_EQ(StartedSince(mark), (std::vector<std::string>{"pick", "drop"}));
    }
    // Three taps put each chunk back where it was, so the middle line is still closed and no path
    // sound was due.
    EXPECT_FALSE(CurrentLevelValues::instance->pathFindingSystemOnGridTamrik->pathSolved);
}

TEST_F(SoundCuesTest, TheOpeningDropSoundsThePathThenTheRescueJumpsAndTheConfetti) {
    BuildScene(kClipNames);
    std::size_t mark = starts.size();
    PickAndSetDown(*Chunk('b'), Cell(kOpeningCell));
    ASSERT_TRUE(CurrentLevelValues::instance->pathFindingSystemOnGridTamrik->pathSolved);
    // Landing and the search it runs happen in one frame; their order there is not the point.
    EXPECT_EQ(Sorted(StartedSince(mark)), (std::vector<std::string>{"drop", "pathFound", "pick"}));
    EXPECT_TRUE(Playing("pathFound"));

    // Moves the mark past the drop and path sounds, so the next list holds the rescue alone and
    // can be compared in order.
    mark = starts.size();
    RunUntil([&] { return ConfettiPlaying(); });
    // One frame more lets the confetti cue follow the particles that have just begun.
    RunFrames(1);
    EXPECT_EQ(StartedSince(mark), (std::vector<std::string>{"jump", "longJump", "confetti"}));
    EXPECT_TRUE(Playing("confetti"));
    EXPECT_EQ(wins, 1) << "the rescue still wins the level once";
}

TEST_F(SoundCuesTest, WithoutClipsTheSceneBuildsAndTheRescuePlaysSilently) {
    BuildScene({});
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AudioManager::Instance->audio.empty());
    EXPECT_EQ(SoundLines(engine::LogType::Info), 1) << "one line says the game plays silently";

    PickAndSetDown(*Chunk('b'), Cell(kOpeningCell));
    ASSERT_TRUE(CurrentLevelValues::instance->pathFindingSystemOnGridTamrik->pathSolved);
    RunUntil([&] { return ConfettiPlaying(); });
    RunFrames(1);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(wins, 1);
    // Still the single line from the build: the cues that had no clip during the rescue added
    // nothing to the log.
    EXPECT_EQ(SoundLines(engine::LogType::Info), 1);
    EXPECT_EQ(SoundLines(engine::LogType::Warning), 0);
    EXPECT_EQ(SoundLines(engine::LogType::Error), 0);
}

TEST_F(SoundCuesTest, AMissingClipSilencesOnlyItsCueAndIsNamedOnce) {
    // Every cue but "pick". The gap must be reported by name in one line, and must not keep the
    // other cues from playing.
    BuildScene({"drop", "pathFound", "jump", "longJump", "confetti", "ambience"});
    EXPECT_FALSE(cues->HasCue("pick"));
    EXPECT_TRUE(cues->HasCue("drop"));
    ASSERT_EQ(SoundLines(engine::LogType::Info), 1);
    EXPECT_NE(LinesOf(engine::LogType::Info).back().find("pick"), std::string::npos);
    const std::size_t mark = starts.size();
    // Setting the chunk down where it already lies is a tap, so the pick passes unheard and only
    // the landing sounds.
    PickAndSetDown(*Chunk('c'), Chunk('c')->transform().position());
    EXPECT_EQ(StartedSince(mark), std::vector<std::string>{"drop"});
    EXPECT_EQ(SoundLines(engine::LogType::Warning), 0);
}

TEST_F(SoundCuesTest, TheStoredSwitchesSilenceTheMusicAndTheEffectsAndTurningMusicOnStartsIt) {
    // A stored 1 means switched off, for music and effects alike.
    engine::PreferenceStore::SetInt(AudioSwitches::kMusicKey, 1);
    engine::PreferenceStore::SetInt(AudioSwitches::kSoundFxKey, 1);
    BuildScene(kClipNames);
    EXPECT_TRUE(starts.empty()) << "the ambience started with music off";
    Chunk('a')->GetItClicked();
    EXPECT_TRUE(starts.empty()) << "an effect played with sound off";

    AudioSwitches::EnableMusic();
    RunFrames(1);
    // Counted from the very beginning: turning music on starts the ambience, and the pick made
    // while effects were off is not played late.
    ASSERT_EQ(StartedSince(0), std::vector<std::string>{"ambience"});
    AudioSwitches::DisableMusic();
    RunFrames(1);
    EXPECT_FALSE(Playing("ambience"));
    AudioSwitches::EnableSoundFX();
    const std::size_t mark = starts.size();
    // Music is off again by now, so this also shows that the two switches work independently.
    Chunk('b')->GetItClicked();
    EXPECT_EQ(StartedSince(mark), std::vector<std::string>{"pick"});
}

}  // namespace
}  // namespace content
