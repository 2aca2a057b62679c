/*
 * Plays clips by name from a pool of audio sources held in one vector, dedicated sources in front
 * and on-demand ones behind them. Creation prepares the clip list, builds the dedicated sources
 * and starts a timed routine that removes expired on-demand sources. A play request first has to
 * pass the music and effect switches in the preference store. It then uses the clip's dedicated
 * source or an idle on-demand one, and adds a source when none is idle.
 */
#include "services/audio/audio_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "services/kept_alive_instance.h"

namespace com::velmor::gameplay::service {

engine::Handle<AudioManager> AudioManager::Instance;
ENGINE_STATIC_RESET({ com::velmor::gameplay::service::AudioManager::Instance = nullptr; });

void AudioManager::OnCreate() {
    // A copy goes on with its set-up until its object is destroyed at the frame's end.
    ClaimKeptAliveInstance(Instance, this);
    if (!gameObject().GetComponent<engine::AudioListener>()) gameObject().AddComponent<engine::AudioListener>();
    PreProcess();
}

void AudioManager::PreProcess() {
    // Runs once per manager with the flag still false, so scene changes keep the pool.
    if (m_OnMainSceneLoaded)
        engine::SceneManager::Current().activeSceneChanged.Add(this, &AudioManager::OnSceneChanged);
    else
        m_OnMainSceneLoaded = true;
    m_AudioSourceList.clear();
    for (AudioClipAttribute& entry : audio) {
        if (!entry.audioClip) continue;
        entry.name = entry.audioClip->name;
        // Loaded now so the first play does not wait for it.
        entry.audioClip->LoadAudioData();
        // An entry with neither flag is treated as music, because IsPlayingSoundAllowed would
        // otherwise refuse it whatever the switches say.
        if (!entry.IsMusic && !entry.IsSoundFX) entry.IsMusic = true;
    }
    LoadDefaultAudioSource();
    StartASLCController();
}

// Appends a slot with removal time 0. Without an entry, the clip and volume are left for the
// caller to set. The returned reference points into the vector, so it holds only until the list
// next grows or loses a slot.
AudioManager::AudioSourceAttribute& AudioManager::AddSource(const AudioClipAttribute* entry) {
    engine::SceneObject* object =
        engine::SceneObject::Create("Audio Source (" + std::to_string(m_AudioSourceList.size()) + ")", &gameObject());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnCreate = false;
    if (entry) {
        source->clip = entry->audioClip;
        source->volume = entry->volumn;
    }
    m_AudioSourceList.push_back({object, source, 0.f});
    return m_AudioSourceList.back();
}

// Counts and creates together, so that the count is also the index of the first on-demand slot:
// with five entries of which three are flagged, slots 0 to 2 are dedicated and the on-demand ones
// start at 3.
void AudioManager::LoadDefaultAudioSource() {
    m_NumberOfPreloadedAudio = 0;
    for (const AudioClipAttribute& entry : audio) {
        if (!entry.usePreloadedAudioSource) continue;
        ++m_NumberOfPreloadedAudio;
        AddSource(&entry);
    }
}

void AudioManager::StartASLCController() {
    m_RunASLCController = true;
    StartRoutine(AudioSourceLifeCycleOpertaion());
}

// The margin of a third of the check interval lets the clip end before its slot expires. At time
// 10, a 2 s clip and a 1 s interval give about 12.33. A source without a clip gets the margin
// alone.
float AudioManager::RemovalTimeFor(const engine::AudioSource& source) const {
    const float length = source.clip ? source.clip->length : 0.f;
    return engine::Time::time() + length + lifeCycleCheckDuration / 3.f;
}

engine::SteppedRoutine AudioManager::AudioSourceLifeCycleOpertaion() {
    do {
        co_await engine::WaitForSeconds{lifeCycleCheckDuration};
        const float now = engine::Time::time();
        // Dedicated slots keep removal time 0, which would count as expired, so the scan has to
        // start behind them.
        for (std::size_t i = static_cast<std::size_t>(m_NumberOfPreloadedAudio); i < m_AudioSourceList.size(); ++i) {
            AudioSourceAttribute& slot = m_AudioSourceList[i];
            if (!(slot.autoDestructTime < now)) continue;
            engine::AudioSource* source = slot.audioSourceReference.get();
            // An expired slot is removed when its source is gone or does not loop, or when music
            // is switched off. Otherwise the looping source gets a new removal time below.
            if (!source || !source->loop || !IsMusicEnabled()) {
                if (engine::SceneObject* object = slot.audioSourceObject.get()) engine::Destroy(object);
                // The erase invalidates the slot reference and shifts the later indexes, so the
                // object is destroyed before it and the loop is left after it.
                m_AudioSourceList.erase(m_AudioSourceList.begin() + static_cast<std::ptrdiff_t>(i));
                m_AudioSourceList.shrink_to_fit();
                break;  // one removal per pass keeps the pool from emptying in one frame
            }
            slot.autoDestructTime = RemovalTimeFor(*source);
        }
    } while (m_RunASLCController);
}

const AudioClipAttribute* AudioManager::EntryNamed(const std::string& name) const {
    for (const AudioClipAttribute& entry : audio)
        if (entry.name == name) return &entry;
    return nullptr;
}

int AudioManager::GetAudioClipIndex(const std::string& name) const {
    for (std::size_t i = 0; i < audio.size(); ++i)
        if (audio[i].audioClip && audio[i].audioClip->name == name) return static_cast<int>(i);
    engine::Log::Error("Invalid AudioClip name : " + name, this);
    return -1;
}

const AudioClipAttribute* AudioManager::EntryOfSource(const AudioSourceAttribute& slot) const {
    const engine::AudioSource* source = slot.audioSourceReference.get();
    if (!source || !source->clip) return nullptr;
    for (const AudioClipAttribute& entry : audio)
        if (entry.audioClip && entry.audioClip->name == source->clip->name) return &entry;
    return nullptr;
}

// An entry flagged as both music and effect is allowed while either switch is on: with music off
// and effects on, it still plays.
bool AudioManager::IsPlayingSoundAllowed(const std::string& name) const {
    const int index = GetAudioClipIndex(name);
    if (index < 0) return true;  // let it through to the error of PlaySound
    const AudioClipAttribute& entry = audio[static_cast<std::size_t>(index)];
    return (entry.IsMusic && IsMusicEnabled()) || (entry.IsSoundFX && IsSoundFXEnabled());
}

void AudioManager::LogNotAdded(const std::string& name) {
    engine::Log::Error(name + " : The following sound clip wasn't added to AudioManager, please add it to audio manager");
}

void AudioManager::PlaySound(const std::string& name, bool loop) {
    if (!IsPlayingSoundAllowed(name)) return;
    const AudioClipAttribute* entry = EntryNamed(name);
    if (!entry) {
        LogNotAdded(name);
        return;
    }
    if (entry->usePreloadedAudioSource) {
        // The dedicated source is found by its clip, and repeated plays go to the same one, so
        // such a sound does not overlap itself.
        for (AudioSourceAttribute& slot : m_AudioSourceList) {
            engine::AudioSource* source = slot.audioSourceReference.get();
            if (!source || source->clip != entry->audioClip) continue;
            source->loop = loop;
            source->Play();
            return;
        }
        return;
    }
    AudioSourceAttribute* taken = nullptr;
    for (std::size_t i = static_cast<std::size_t>(m_NumberOfPreloadedAudio); i < m_AudioSourceList.size(); ++i) {
        engine::AudioSource* source = m_AudioSourceList[i].audioSourceReference.get();
        if (source && !source->isPlaying()) {
            taken = &m_AudioSourceList[i];
            break;
        }
    }
    if (!taken) taken = &AddSource(nullptr);
    engine::AudioSource* source = taken->audioSourceReference.get();
    // A reused source still carries its former clip, volume and loop setting, so all three are
    // overwritten. The clip has to be in place before RemovalTimeFor reads its length.
    source->clip = entry->audioClip;
    source->volume = entry->volumn;
    source->loop = loop;
    taken->autoDestructTime = RemovalTimeFor(*source);
    source->Play();
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& soundClip, bool loop) {
    if (!soundClip) {
        LogNotAdded("(no clip)");
        return;
    }
    PlaySound(soundClip->name, loop);
}

void AudioManager::StopSound(const std::string& name) {
    if (!EntryNamed(name)) {
        LogNotAdded(name);
        return;
    }
    for (AudioSourceAttribute& slot : m_AudioSourceList) {
        engine::AudioSource* source = slot.audioSourceReference.get();
        if (!source || !source->clip || source->clip->name != name) continue;
        source->Stop();
        // Clearing the loop lets the routine remove an on-demand source; left looping, it would
        // keep getting new removal times while music is on.
        source->loop = false;
    }
}

void AudioManager::StopSound(const std::shared_ptr<engine::AudioClip>& soundClip) {
    if (!soundClip) {
        LogNotAdded("(no clip)");
        return;
    }
    StopSound(soundClip->name);
}

// The stored value means disabled, so a missing key or 0 reads as enabled.
bool AudioManager::IsMusicEnabled() const { return engine::PreferenceStore::GetInt(IS_GAME_MUSIC_DISABLED, 0) == 0; }
bool AudioManager::IsSoundFXEnabled() const {
    return engine::PreferenceStore::GetInt(IS_GAME_SOUNDFX_DISABLED, 0) == 0;
}
void AudioManager::EnableMusic() { engine::PreferenceStore::SetInt(IS_GAME_MUSIC_DISABLED, 0); }
void AudioManager::EnableSoundFX() { engine::PreferenceStore::SetInt(IS_GAME_SOUNDFX_DISABLED, 0); }

void AudioManager::DisableMusic() {
    engine::PreferenceStore::SetInt(IS_GAME_MUSIC_DISABLED, 1);
    for (AudioSourceAttribute& slot : m_AudioSourceList) {
        const AudioClipAttribute* entry = EntryOfSource(slot);
        if (!entry || !entry->IsMusic) continue;
        // EntryOfSource returns an entry only for a live source, so the handle is used here
        // without a check.
        slot.audioSourceReference->Stop();
        // Makes an on-demand slot expire by the next pass instead of at its planned time. That
        // pass also reads the music switch, so a looping source can go too while music stays off.
        if (!entry->usePreloadedAudioSource) slot.autoDestructTime = engine::Time::time();
    }
}

void AudioManager::DisableSoundFX() {
    engine::PreferenceStore::SetInt(IS_GAME_SOUNDFX_DISABLED, 1);
    for (AudioSourceAttribute& slot : m_AudioSourceList) {
        const AudioClipAttribute* entry = EntryOfSource(slot);
        if (entry && entry->IsSoundFX) slot.audioSourceReference->Stop();
    }
}

bool AudioManager::IsSoundAlreadyPlayingInAnyAudioSource(const std::shared_ptr<engine::AudioClip>& soundClip) const {
    bool known = false;
    for (const AudioClipAttribute& entry : audio) known = known || (soundClip && entry.audioClip == soundClip);
    if (!known) {
        engine::Log::Error("Invalid AudioSource", this);
        return false;
    }
    for (const AudioSourceAttribute& slot : m_AudioSourceList)
        if (const engine::AudioSource* source = slot.audioSourceReference.get(); source && source->clip == soundClip)
            return true;
    return false;
}

void AudioManager::ResetAudioSource() {
    for (AudioSourceAttribute& slot : m_AudioSourceList) {
        // A destroyed object lasts until the frame's end, so the source is stopped first to
        // silence it at once.
        if (engine::AudioSource* source = slot.audioSourceReference.get()) source->Stop();
        if (engine::SceneObject* object = slot.audioSourceObject.get()) engine::Destroy(object);
    }
    m_AudioSourceList.clear();
}

void AudioManager::OnSceneChanged(engine::SceneInfo, engine::SceneInfo) { ResetAudioSource(); }

}  // namespace com::velmor::gameplay::service
