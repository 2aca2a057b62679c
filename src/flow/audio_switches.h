#pragma once
#include <string>

// The player's music and sound-effect switches, stored where the audio manager keeps them:
// 1 under the key means off, 0 or no key means on (any other value reads as off).
class AudioSwitches {
public:
    static inline const std::string kMusicKey = "GAME_MUSIC_CONTROLLER";
    static inline const std::string kSoundFxKey = "GAME_SOUNDFX_CONTROLLER";

    static bool IsMusicEnabled();
    static void EnableMusic();
    static void DisableMusic();
    static bool IsSoundFXEnabled();
    static void EnableSoundFX();
    static void DisableSoundFX();
};
