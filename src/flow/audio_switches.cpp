#include "flow/audio_switches.h"

#include "engine/prefs/preference_store.h"

namespace {
constexpr int kDisabled = 1;
constexpr int kEnabled = 0;

bool Enabled(const std::string& key) { return engine::PreferenceStore::GetInt(key, kEnabled) == kEnabled; }
}  // namespace

bool AudioSwitches::IsMusicEnabled() { return Enabled(kMusicKey); }
void AudioSwitches::EnableMusic() { engine::PreferenceStore::SetInt(kMusicKey, kEnabled); }
void AudioSwitches::DisableMusic() { engine::PreferenceStore::SetInt(kMusicKey, kDisabled); }
bool AudioSwitches::IsSoundFXEnabled() { return Enabled(kSoundFxKey); }
void AudioSwitches::EnableSoundFX() { engine::PreferenceStore::SetInt(kSoundFxKey, kEnabled); }
void AudioSwitches::DisableSoundFX() { engine::PreferenceStore::SetInt(kSoundFxKey, kDisabled); }
