#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "services/audio/audio_clip_attribute.h"

namespace com::velmor::gameplay::service {

// Plays the game's clips by name through a pool of sources under its own object: dedicated
// sources made at start, and on-demand ones that overlap and are removed once their clip has
// had time to end. The music and sound-effect switches live in the preference store.
class AudioManager : public engine::Component {
public:
    struct AudioSourceAttribute {
        engine::Handle<engine::SceneObject> audioSourceObject;
        engine::Handle<engine::AudioSource> audioSourceReference;
        float autoDestructTime = 0.f;  // game time; 0 for dedicated sources
    };

    static engine::Handle<AudioManager> Instance;
    static constexpr const char* IS_GAME_MUSIC_DISABLED = "GAME_MUSIC_CONTROLLER";
    static constexpr const char* IS_GAME_SOUNDFX_DISABLED = "GAME_SOUNDFX_CONTROLLER";

    // Designer-set.
    float lifeCycleCheckDuration = 1.f;  // 0..5 s
    std::vector<AudioClipAttribute> audio;

    void PlaySound(const std::string& name) { PlaySound(name, false); }
    void PlaySound(const std::string& name, bool loop);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& soundClip) { PlaySound(soundClip, false); }
    void PlaySound(const std::shared_ptr<engine::AudioClip>& soundClip, bool loop);
    void StopSound(const std::string& name);
    void StopSound(const std::shared_ptr<engine::AudioClip>& soundClip);

    bool IsMusicEnabled() const;
    void EnableMusic();
    void DisableMusic();
    bool IsSoundFXEnabled() const;
    void EnableSoundFX();
    void DisableSoundFX();

    bool IsSoundAlreadyPlayingInAnyAudioSource(const std::shared_ptr<engine::AudioClip>& soundClip) const;
    void ResetAudioSource();

    // The pool, dedicated sources first.
    const std::vector<AudioSourceAttribute>& audioSources() const { return m_AudioSourceList; }
    int numberOfPreloadedAudio() const { return m_NumberOfPreloadedAudio; }

    void OnCreate() override;

private:
    void PreProcess();
    void LoadDefaultAudioSource();
    void StartASLCController();
    void StopASLCController() { m_RunASLCController = false; }
    engine::SteppedRoutine AudioSourceLifeCycleOpertaion();
    int GetAudioClipIndex(const std::string& name) const;
    // The entry a source's clip belongs to, without a log line; null when none.
    const AudioClipAttribute* EntryOfSource(const AudioSourceAttribute& source) const;
    const AudioClipAttribute* EntryNamed(const std::string& name) const;
    bool IsPlayingSoundAllowed(const std::string& name) const;
    void OnSceneChanged(engine::SceneInfo, engine::SceneInfo);
    AudioSourceAttribute& AddSource(const AudioClipAttribute* entry);
    float RemovalTimeFor(const engine::AudioSource& source) const;
    static void LogNotAdded(const std::string& name);

    bool m_RunASLCController = false;
    bool m_OnMainSceneLoaded = false;
    int m_NumberOfPreloadedAudio = 0;
    std::vector<AudioSourceAttribute> m_AudioSourceList;
};

}  // namespace com::velmor::gameplay::service
