/*
 * Picks a route on every call: the AudioManager while its instance exists, otherwise the
 * preference store. Both setters and getters choose the same way, so a switch set before the
 * manager appears is kept under the manager's own keys.
 */
#include "flow/audio_switches.h"

#include "engine/prefs/preference_store.h"
#include "services/audio/audio_manager.h"

using com::velmor::gameplay::service::AudioManager;

namespace {
// The stored value says whether the kind is disabled, so 1 means off.
constexpr int kDisabled = 1;
constexpr int kEnabled = 0;

// A missing key reads as kEnabled, so music and effects start on; a stored value other than 0
// counts as off.
bool Enabled(const std::string& key) { return engine::PreferenceStore::GetInt(key, kEnabled) == kEnabled; }
// The manager stores the switch and also stops what it plays of that kind.
AudioManager* Manager() { return AudioManager::Instance.get(); }
}  // namespace

bool AudioSwitches::IsMusicEnabled() { return Manager() ? Manager()->IsMusicEnabled() : Enabled(kMusicKey); }
bool AudioSwitches::IsSoundFXEnabled() { return Manager() ? Manager()->IsSoundFXEnabled() : Enabled(kSoundFxKey); }

void AudioSwitches::EnableMusic() {
    if (AudioManager* m = Manager()) m->EnableMusic();
    else engine::PreferenceStore::SetInt(kMusicKey, kEnabled);
}
void AudioSwitches::DisableMusic() {
    if (AudioManager* m = Manager()) m->DisableMusic();
    else engine::PreferenceStore::SetInt(kMusicKey, kDisabled);
}
void AudioSwitches::EnableSoundFX() {
    if (AudioManager* m = Manager()) m->EnableSoundFX();
    else engine::PreferenceStore::SetInt(kSoundFxKey, kEnabled);
}
void AudioSwitches::DisableSoundFX() {
    if (AudioManager* m = Manager()) m->DisableSoundFX();
    else engine::PreferenceStore::SetInt(kSoundFxKey, kDisabled);
}
