/*
 * Covers sound, video, particles, animator parameters and materials without a real sound device.
 * The fixture hands the AudioSystem a backend that writes each request as text into a vector of
 * the fixture, so audio tests can check both the state of a source and the exact sequence of
 * device calls. Time passes only through RunFrames and RunSeconds, which makes the end of clips,
 * videos and particles predictable. Components whose fields matter at creation are built inside
 * the LoadTestScene callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/material/material.h"
#include "engine/particles/particle_system.h"
#include "engine/video/video_player.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Writes down what the engine asked of the sound device.
class RecordingBackend : public AudioBackend {
public:
    // Not owned. The backend itself is given away to the AudioSystem, so the calls go to a vector
    // the test can still read; that vector must outlive the backend's use.
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
    bool Load(const AudioClip& clip) override { calls->push_back("load " + clip.name); return true; }
    void Start(int, const AudioClip& clip, float volume, bool loop) override {
        // to_string writes six decimals and substr keeps four characters, so volumes are cut, not
        // rounded: 0.125 is written as 0.12.
        calls->push_back("start " + clip.name + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    }
    // The channel number is left out of the record, so the expected sequences are clear only with
    // one source playing at a time.
    void Stop(int) override { calls->push_back("stop"); }
    void SetPaused(int, bool p) override { calls->push_back(p ? "pause" : "resume"); }
    void SetVolume(int, float v) override { calls->push_back("volume " + std::to_string(v).substr(0, 4)); }
};

class MediaTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> calls;
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>("splash", 1.f);

    void SetUp() override {
        engine().Service<AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(&calls));
        LoadTestScene([] {});
    }
    // Built as part of a scene, so its fields are set before its creation hook runs.
    AudioSource* Source(bool loop = false, bool playOnCreate = false) {
        AudioSource* s = nullptr;
        LoadTestScene([&] {
            s = SceneObject::Create("source")->AddComponent<AudioSource>();
            s->clip = clip;
            s->loop = loop;
            s->playOnCreate = playOnCreate;
        });
        return s;
    }
};

TEST_F(MediaTest, AClipEndsAfterItsLengthInEngineTime) {
    struct Case { float length; float timeScale; };
    const Case cases[] = {{1.f, 1.f}, {0.5f, 1.f}, {2.f, 0.f}};  // a paused game still finishes its sounds
    for (const auto& c : cases) {
        clip->length = c.length;
        // With scale 0 the scaled game time stands still, so the 2-second case passes only if
        // sources advance on unscaled time.
        Time::SetTimeScale(c.timeScale);
        AudioSource* s = Source();
        RunFrames(1);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        // Looks shortly before and shortly after the end: a 1-second clip must still play at 0.95
        // and be over by 1.05, which leaves room for the length of a frame.
        RunSeconds(c.length - 0.05);
        EXPECT_TRUE(s->isPlaying()) << c.length;
        RunSeconds(0.1);
        EXPECT_FALSE(s->isPlaying()) << c.length;
        DestroyImmediate(&s->gameObject());
    }
}

TEST_F(MediaTest, LoopingSourcesKeepPlayingAndStopWithTheirObject) {
    AudioSource* s = Source(true, true);
    // The clip lasts 1 second, so this passes three loop points; the time read below must have
    // wrapped to stay under the clip length.
    RunSeconds(3.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), clip->length);
    // Deactivating has to stop the sound at once, as no frame runs before the check.
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // A single start for all rounds: repeating is left to the device through the loop flag, not
    // done by starting again.
    EXPECT_EQ(calls, (std::vector<std::string>{"start splash 1.00 loop", "stop"}));
}

TEST_F(MediaTest, VolumePauseAndListenerReachTheBackend) {
    AudioSource* s = Source();
    RunFrames(1);
    // Set before Play, so it travels with the start call; the change after Play goes out as a
    // volume call of its own.
    s->volume = 0.5f;
    s->Play();
    s->volume = 0.25f;
    RunFrames(1);
    // The listener's volume multiplies the source's: 0.25 * 0.5 = 0.125, recorded as 0.12.
    AudioListener::SetVolume(0.5f);
    RunFrames(1);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Five seconds is far longer than the clip, so UnPause can resume only if the position stood
    // still meanwhile.
    RunSeconds(5);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // Also shows that volume is sent when it changes and not in every frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"start splash 0.50", "volume 0.25", "volume 0.12", "pause", "resume"}));
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(calls.back(), "load splash");
}

TEST_F(MediaTest, PlayingWithoutAClipWarnsAndPlaysNothing) {
    AudioSource* s = Source();
    // Cleared after creation, so Play itself has to notice the missing clip before it reaches the
    // backend.
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(LinesOf(LogType::Warning).empty());
}

TEST_F(MediaTest, AVideoEndsByTheEngineClockAndReportsItsLoopPoint) {
    auto video = std::make_shared<VideoClip>("ad", 2.0);
    struct Case { bool looping; bool playingAfter; };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        VideoPlayer* player = SceneObject::Create("player")->AddComponent<VideoPlayer>();
        player->clip = video;
        player->isLooping = c.looping;
        int loopPoints = 0;
        // The listener refers to a counter local to this round. The Stop at the end of the round
        // keeps the player from reaching another loop point after the counter is gone.
        player->loopPointReached.Add([&](VideoPlayer*) { ++loopPoints; });
        player->Play();
        RunSeconds(1.0);
        EXPECT_NEAR(player->time(), 1.0, 0.02);
        player->Pause();
        RunSeconds(5.0);
        EXPECT_NEAR(player->time(), 1.0, 0.02);  // paused: time stands
        player->Play();
        EXPECT_TRUE(player->isPlaying());
        // Together with the first second this makes 2.1 seconds of a 2-second clip, so the end is
        // passed exactly once; the paused 5 seconds do not count.
        RunSeconds(1.1);
        EXPECT_EQ(player->isPlaying(), c.playingAfter);
        EXPECT_EQ(loopPoints, 1);
        // Unlike Pause, Stop also rewinds to 0.
        player->Stop();
        EXPECT_EQ(player->time(), 0.0);
        EXPECT_FALSE(player->isPlaying());
    }
}

TEST_F(MediaTest, ABurstOfParticlesFliesFallsFadesAndEnds) {
    ParticleSystem* ps = nullptr;
    LoadTestScene([&] {
        SceneObject* o = SceneObject::Create("confetti");
        o->transform().SetPosition({0, 2, 0});
        ps = o->AddComponent<ParticleSystem>();
        ps->playOnCreate = false;
        ps->loop = false;
        ps->duration = 0.5f;
        // No steady emission, so the 50 particles counted below come from the burst alone.
        ps->emissionRate = 0;
        ps->burstCount = 50;
        ps->startLifetime = 1.f;
        ps->gravityModifier = 1.f;
        ps->randomColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    });
    RunFrames(1);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    RunFrames(1);
    ASSERT_EQ(ps->particleCount(), 50);
    const float startHeight = ps->particles().front().position.y;
    // Half of the 1-second lifetime: long enough for fading and falling to show, too short for a
    // particle to die.
    RunSeconds(0.5);
    for (const Particle& p : ps->particles()) {
        EXPECT_LT(p.color.a, 1.f);
        // Each particle takes one of the two colors whole; a blend such as half red, half blue
        // would fail.
        EXPECT_TRUE(p.color.r == 1.f || p.color.b == 1.f);
    }
    // Shot forward in a cone; gravity has started to pull them down.
    EXPECT_GT(ps->particles().front().position.z, 0.f);
    EXPECT_LT(ps->particles().front().velocity.y, 0.f);
    EXPECT_LE(ps->particles().front().position.y, startHeight + 0.5f);
    // The 0.5-second duration is already over, but living particles keep the system playing.
    EXPECT_TRUE(ps->isPlaying());
    // Brings the age to about 1.1 seconds, past the lifetime, so the last particle is gone and the
    // system ends by itself.
    RunSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(MediaTest, EmissionFollowsTheRateAndStopLetsParticlesLiveOut) {
    SceneObject* o = SceneObject::Create("smoke");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 30;
    // Longer than the whole test, so no particle dies of age and the count shows emission alone:
    // 30 per second for 1 second, give or take one for frame timing.
    ps->startLifetime = 10;
    RunSeconds(1.0);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Ends emission and the playing state at once, yet the particles already out stay until their
    // lifetime ends or Clear removes them.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    RunSeconds(1.0);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Children play along.
    auto* child = SceneObject::Create("spark", o)->AddComponent<ParticleSystem>();
    // Keeps the child from starting by itself, so only the parent's Play can account for it
    // playing.
    child->playOnCreate = false;
    ps->Play();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(MediaTest, AnimatorParametersAreReadableByName) {
    auto* anim = SceneObject::Create("bear")->AddComponent<Animator>();
    anim->SetBool("Dance", true);
    anim->SetTrigger("Jump");
    // Setting a trigger that is already set changes nothing in the flag but still raises the
    // count, and ResetTrigger clears the flag without touching the count.
    anim->SetTrigger("Jump");
    EXPECT_TRUE(anim->GetBool("Dance"));
    EXPECT_FALSE(anim->GetBool("Missing"));
    EXPECT_EQ(anim->triggerCount("Jump"), 2);
    EXPECT_TRUE(anim->IsTriggerSet("Jump"));
    anim->ResetTrigger("Jump");
    EXPECT_FALSE(anim->IsTriggerSet("Jump"));
    EXPECT_EQ(anim->triggerCount("Jump"), 2);
    // The name keeps its first type: the call is refused with a warning, and the list still holds
    // two parameters. Asking for an unknown name did not add one either.
    anim->SetBool("Jump", true);  // another type under the same name
    EXPECT_FALSE(anim->GetBool("Jump"));
    EXPECT_FALSE(LinesOf(LogType::Warning).empty());
    ASSERT_EQ(anim->parameters().size(), 2u);
    EXPECT_EQ(anim->parameters()[0].name, "Dance");
}

TEST_F(MediaTest, ACopiedMaterialChangesAlone) {
    Material shared("ice");
    shared.SetFloat("_Fill", 0.f);
    shared.SetColor({0, 0, 1, 1});
    // The copy starts with all values of the original, the color included, and from then on
    // neither sees the other's changes.
    Material own(shared);
    own.SetFloat("_Fill", 0.7f);
    EXPECT_FLOAT_EQ(shared.GetFloat("_Fill"), 0.f);
    EXPECT_FLOAT_EQ(own.GetFloat("_Fill"), 0.7f);
    EXPECT_EQ(own.color(), (Color{0, 0, 1, 1}));
    EXPECT_TRUE(own.HasProperty("_Fill"));
    // The color set without a name is stored under _Color, so it can be found like any named
    // property.
    EXPECT_TRUE(own.HasProperty("_Color"));
    EXPECT_FALSE(own.HasProperty("_Glow"));
    // An unset float reads as 0, so HasProperty is needed to tell it from a stored 0.
    EXPECT_FLOAT_EQ(own.GetFloat("_Glow"), 0.f);
}

}  // namespace
