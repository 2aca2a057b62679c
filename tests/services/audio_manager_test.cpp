/*
 * Checks the audio manager's pool of sources: how plays claim them, when finished ones are
 * removed, and how the music and effect switches act on them. The fixture builds a manager with
 * four clips of different lengths, and the tests then play by name or clip, advance time and
 * inspect the pool through audioSources and the Playing helper. Most timings follow from the clip
 * lengths, a 0.3 s grace and a check every 0.9 s. The manager is reached through a static
 * Instance, so a test that builds several must clear it in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/prefs/preference_store.h"
#include "services/audio/audio_manager.h"
#include "support/engine_fixture.h"

using namespace engine;
using com::velmor::gameplay::service::AudioClipAttribute;
using com::velmor::gameplay::service::AudioManager;

namespace {

class AudioManagerTest : public testing_support::EngineTest {
protected:
    // A 1 s sound effect on demand, a 3 s music on demand, a 2 s dedicated effect and a 4 s
    // entry without a kind, checked every 0.9 s.
    AudioManager* MakeManager() {
        LoadTestScene([&] {
            auto* object = SceneObject::Create("AudioManager");
            // The object stays inactive while the component is filled in, so that start-up happens
            // at SetActive(true) with the check period and the clip list already in place.
            object->SetActive(false);
            manager = object->AddComponent<AudioManager>();
            manager->lifeCycleCheckDuration = 0.9f;
            manager->audio = {Entry(pop, false, false, true), Entry(theme, false, true, false),
                              Entry(bell, true, false, true), Entry(wind, false, false, false)};
            object->SetActive(true);
        });
        return manager;
    }
    // All entries share a volume of 0.5, which a later test looks for on the source. The name is
    // left unset, and the manager takes it from the clip.
    static AudioClipAttribute Entry(const std::shared_ptr<AudioClip>& clip, bool dedicated, bool music, bool fx) {
        AudioClipAttribute a;
        a.audioClip = clip;
        a.usePreloadedAudioSource = dedicated;
        a.volumn = 0.5f;
        a.IsMusic = music;
        a.IsSoundFX = fx;
        return a;
    }
    // Counts sources that hold this very clip object and are playing now. A source that has
    // finished but still holds the clip is not counted, so this can be lower than the number of
    // pool entries for the clip.
    int Playing(const std::shared_ptr<AudioClip>& clip) const {
        int n = 0;
        for (const auto& s : manager->audioSources())
            if (s.audioSourceReference && s.audioSourceReference->clip == clip && s.audioSourceReference->isPlaying()) ++n;
        return n;
    }

    // The lengths matter: the removal times and waits in the tests are worked out from them.
    std::shared_ptr<AudioClip> pop = std::make_shared<AudioClip>("pop", 1.f);
    std::shared_ptr<AudioClip> theme = std::make_shared<AudioClip>("theme", 3.f);
    std::shared_ptr<AudioClip> bell = std::make_shared<AudioClip>("bell", 2.f);
    std::shared_ptr<AudioClip> wind = std::make_shared<AudioClip>("wind", 4.f);
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, StartsWithItsDedicatedSourcesLoadedClipsAndAListener) {
    MakeManager();
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    EXPECT_TRUE(manager->gameObject().GetComponent<AudioListener>());
    ASSERT_EQ(manager->audioSources().size(), 1u);
    EXPECT_EQ(manager->numberOfPreloadedAudio(), 1);
    EXPECT_EQ(manager->audioSources()[0].audioSourceObject->name, "Audio Source (0)");
    EXPECT_EQ(manager->audioSources()[0].audioSourceReference->clip, bell);
    EXPECT_TRUE(pop->loaded() && theme->loaded() && bell->loaded());
    EXPECT_TRUE(manager->audio[3].IsMusic);  // no kind given: music
    EXPECT_EQ(manager->audio[0].name, "pop");
}

TEST_F(AudioManagerTest, TwoPlaysOfOneOnDemandClipInOneFrameTakeTwoSourcesAndIdleOnesAreReused) {
    MakeManager();
    manager->PlaySound("pop");
    manager->PlaySound("pop");
    // One dedicated source for "bell" plus one for each of the two plays, since the first is still
    // busy when the second asks.
    ASSERT_EQ(manager->audioSources().size(), 3u);
    EXPECT_EQ(Playing(pop), 2);
    EXPECT_EQ(manager->audioSources()[1].audioSourceObject->name, "Audio Source (1)");
    EXPECT_EQ(manager->audioSources()[2].audioSourceObject->name, "Audio Source (2)");
    EXPECT_EQ(manager->audioSources()[1].audioSourceObject->parentObject(), &manager->gameObject());
    EXPECT_FLOAT_EQ(manager->audioSources()[1].audioSourceReference->volume, 0.5f);
    // 1.2 s lies between the end of the clip at 1 s and its removal time at 1.3 s, so "theme"
    // finds two idle sources and the pool stays at three.
    RunSeconds(1.2);  // both ended, not yet removed
    manager->PlaySound("theme");
    EXPECT_EQ(manager->audioSources().size(), 3u);
    EXPECT_EQ(Playing(theme), 1);
    // The dedicated source starts again from the beginning rather than overlapping.
    manager->PlaySound("bell");
    manager->PlaySound("bell");
    EXPECT_EQ(Playing(bell), 1);
}

TEST_F(AudioManagerTest, FinishedSourcesAreRemovedOnePerCheckAfterTheirTime) {
    MakeManager();
    for (int i = 0; i < 5; ++i) manager->PlaySound("pop");
    ASSERT_EQ(manager->audioSources().size(), 6u);
    // Removal time: 1 s + 0.3 s grace; checks at 0.9, 1.8, 2.7, ... remove one each.
    std::vector<std::size_t> sizes;
    RunSeconds(0.45);  // samples between checks
    // The samples fall at 1.35 s, 2.25 s, 3.15 s and so on, halfway between checks. The first has
    // only the check at 0.9 s behind it, before the removal time of 1.3 s, so all six remain; each
    // later check takes one, until only the dedicated source is left.
    for (int check = 0; check < 7; ++check) {
        RunSeconds(0.9);
        sizes.push_back(manager->audioSources().size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{6, 5, 4, 3, 2, 1, 1}));
}

TEST_F(AudioManagerTest, ALoopingSoundKeepsItsSourceUntilStoppedOrMusicIsSwitchedOff) {
    for (const char* how : {"StopSound", "DisableMusic"}) {
        // The music switch is kept in the preference store, so it is wiped before each pass to
        // start with music enabled.
        PreferenceStore::DeleteAll();
        MakeManager();
        manager->PlaySound("theme", true);
        RunSeconds(9.3);  // three lengths: still there, still playing
        ASSERT_EQ(manager->audioSources().size(), 2u) << how;
        EXPECT_EQ(Playing(theme), 1) << how;
        if (std::string(how) == "StopSound") manager->StopSound("theme");
        else manager->DisableMusic();
        EXPECT_EQ(Playing(theme), 0) << how;
        // Stopped: removed at the first check past its removal time (at most a length and a
        // period away), and not before the next check.
        RunSeconds(0.05);
        // The clock is at 9.35 s, between the checks at 9.0 s and 9.9 s, so nothing has had a
        // chance to remove the stopped source.
        EXPECT_EQ(manager->audioSources().size(), 2u) << how;
        // The longest possible wait: one 3 s clip length, the 0.3 s grace and one 0.9 s check
        // period.
        RunSeconds(3.0 + 0.3 + 0.9);
        EXPECT_EQ(manager->audioSources().size(), 1u) << how;
        // A new manager removes itself while another is registered, so the old one is destroyed
        // and Instance cleared before the next pass builds its own.
        Destroy(&manager->gameObject());
        RunFrames(1);
        AudioManager::Instance = nullptr;
    }
}

TEST_F(AudioManagerTest, TheSwitchesAreStoredUnderTheirKeysAndRefusePlaysOfTheirKind) {
    MakeManager();
    manager->PlaySound("theme", true);
    manager->PlaySound("pop");
    manager->DisableMusic();
    // The entry records the switched-off state: 1 means music is disabled and 0, as checked
    // further down, means it is enabled.
    EXPECT_EQ(PreferenceStore::GetInt("GAME_MUSIC_CONTROLLER"), 1);
    EXPECT_FALSE(manager->IsMusicEnabled());
    EXPECT_EQ(Playing(theme), 0);
    EXPECT_EQ(Playing(pop), 1);
    // Measured after switching off, so the comparison below shows that a refused play does not add
    // a source either.
    const std::size_t pool = manager->audioSources().size();
    manager->PlaySound("theme");
    manager->PlaySound("wind");  // no kind given, so it is music
    EXPECT_EQ(Playing(theme) + Playing(wind), 0);
    EXPECT_EQ(manager->audioSources().size(), pool);
    manager->DisableSoundFX();
    EXPECT_EQ(PreferenceStore::GetInt("GAME_SOUNDFX_CONTROLLER"), 1);
    EXPECT_EQ(Playing(pop), 0);
    // A dedicated source does not exempt an entry: "bell" is an effect and is refused like the
    // on-demand ones.
    manager->PlaySound("bell");
    EXPECT_EQ(Playing(bell), 0);
    EXPECT_TRUE(LinesOf(LogType::Error).empty());  // refused silently
    manager->EnableMusic();
    manager->EnableSoundFX();
    // The -1 fallback shows that enabling writes a 0 and does not merely delete the entry.
    EXPECT_EQ(PreferenceStore::GetInt("GAME_MUSIC_CONTROLLER", -1), 0);
    EXPECT_TRUE(manager->IsMusicEnabled() && manager->IsSoundFXEnabled());
    EXPECT_EQ(Playing(theme), 0);  // enabling restarts nothing
    manager->PlaySound(wind);
    EXPECT_EQ(Playing(wind), 1);
}

TEST_F(AudioManagerTest, UnknownNamesAndClipsAreReportedAndPlayNothing) {
    MakeManager();
    auto stranger = std::make_shared<AudioClip>("stranger", 1.f);
    manager->PlaySound("nope");
    EXPECT_EQ(LinesOf(LogType::Error),
              (std::vector<std::string>{"Invalid AudioClip name : nope",
                                        "nope : The following sound clip wasn't added to AudioManager, please add "
                                        "it to audio manager"}));
    // Emptied so that the next count covers StopSound alone; the same is done before the clip
    // query.
    logLines.clear();
    manager->StopSound("nope");
    EXPECT_EQ(LinesOf(LogType::Error).size(), 1u);
    logLines.clear();
    EXPECT_FALSE(manager->IsSoundAlreadyPlayingInAnyAudioSource(stranger));
    EXPECT_EQ(LinesOf(LogType::Error), (std::vector<std::string>{"Invalid AudioSource"}));
    EXPECT_EQ(manager->audioSources().size(), 1u);
    EXPECT_TRUE(manager->IsSoundAlreadyPlayingInAnyAudioSource(bell));  // held, though not playing
    // "pop" is a known clip, but it is on demand and has not been played, so no source holds it.
    EXPECT_FALSE(manager->IsSoundAlreadyPlayingInAnyAudioSource(pop));
}

TEST_F(AudioManagerTest, ResetEmptiesThePoolAndASecondManagerRemovesItself) {
    MakeManager();
    manager->PlaySound("pop");
    manager->ResetAudioSource();
    EXPECT_TRUE(manager->audioSources().empty());
    // The reset also took the dedicated source, and a dedicated entry does not fall back to an
    // on-demand one. The single source counted below therefore belongs to "pop".
    manager->PlaySound("bell");  // dedicated entries have no source any more
    manager->PlaySound("pop");
    ASSERT_EQ(manager->audioSources().size(), 1u);
    RunFrames(1);
    // Numbering starts again at 0 after a reset, as the name is built from the position in the
    // emptied pool.
    EXPECT_EQ(manager->audioSources()[0].audioSourceObject->name, "Audio Source (0)");
    AudioManager* first = manager;
    LoadTestScene([&] { SceneObject::Create("Another")->AddComponent<AudioManager>(); }, "Later");
    RunFrames(1);
    EXPECT_EQ(AudioManager::Instance.get(), first);
    // The whole object is gone, not just the duplicate component on it.
    EXPECT_EQ(SceneObject::Find("Another"), nullptr);
}
