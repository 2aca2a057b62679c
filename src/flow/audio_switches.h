#pragma once
#include <string>

#include "services/audio/audio_manager.h"

// The player's music and sound-effect switches, for the game's controls: through the
// AudioManager, which stores them and stops what plays of a kind switched off; before there
// is one, straight in the store under its keys (1 off, 0 or no key on).
class AudioSwitches {
public:
    static inline const std::string kMusicKey = com::velmor::gameplay::service::AudioManager::IS_GAME_MUSIC_DISABLED;
    static inline const std::string kSoundFxKey =
        com::velmor::gameplay::service::AudioManager::IS_GAME_SOUNDFX_DISABLED;

    static bool IsMusicEnabled();
    static void EnableMusic();
    static void DisableMusic();
    static bool IsSoundFXEnabled();
    static void EnableSoundFX();
    static void DisableSoundFX();
};
