#pragma once
#include <vector>

#include "content/game_scene_objects.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

class IceTileChunk;
class PathFindingSystemOnGridTamrik;
class PlayerPathFollowSystem;

namespace content {

// The game scene's sounds: one AudioSource per cue on the "Sounds" object, played from the
// callbacks of the puzzle and the rescue run. A cue whose clip was not registered has no
// source and stays silent (the headless game registers none).
class SoundCues : public engine::Component {
public:
    static constexpr const char* kObjectName = "Sounds";
    // Start hooks run by tick priority: wiring after every ordinary component has wired its
    // own entries keeps theirs first in each list.
    static constexpr int kTickPriority = 1000;

    // Adds the "Sounds" object to the scene the recipes have built, with a source for every
    // clip found under "Sounds/". Call it after the level-loop content.
    static SoundCues* AddTo(const GameSceneObjects& built);

    // Designer-set: where the cues come from.
    std::vector<engine::Handle<IceTileChunk>> iceTileChunks;
    engine::Handle<PathFindingSystemOnGridTamrik> pathSearch;
    engine::Handle<PlayerPathFollowSystem> boat;
    engine::Handle<engine::ParticleSystem> confettiParticle;

    // Designer-set: what plays; empty when the clip is missing.
    engine::Handle<engine::AudioSource> pickSound;
    engine::Handle<engine::AudioSource> dropSound;
    engine::Handle<engine::AudioSource> pathFoundSound;
    engine::Handle<engine::AudioSource> jumpSound;      // both figures hop into the boat
    engine::Handle<engine::AudioSource> longJumpSound;  // both figures leap to the dancing ground
    engine::Handle<engine::AudioSource> confettiSound;
    engine::Handle<engine::AudioSource> ambienceSound;  // loops from the scene's start

    void PlayPick() { PlayEffect(pickSound); }
    void PlayDrop() { PlayEffect(dropSound); }
    void PlayPathFound() { PlayEffect(pathFoundSound); }
    void PlayJump() { PlayEffect(jumpSound); }
    void PlayLongJump() { PlayEffect(longJumpSound); }
    void PlayConfetti() { PlayEffect(confettiSound); }

    int TickPriority() const override { return kTickPriority; }
    void OnStart() override;
    void OnLateTick() override;

private:
    // Effects obey the player's sound switch; the ambience is the music and obeys that one.
    static void PlayEffect(const engine::Handle<engine::AudioSource>& source);
    void FollowMusicSwitch();

    // The confetti has no callback of its own; its start is seen as the system begins playing.
    bool confettiWasPlaying_ = false;
    bool musicOn_ = false;
};

}  // namespace content
