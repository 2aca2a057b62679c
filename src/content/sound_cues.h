#pragma once
#include <string>
#include <vector>

#include "content/game_scene_objects.h"
#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

class IceTileChunk;
class PathFindingSystemOnGridTamrik;
class PlayerPathFollowSystem;

namespace content {

// The game scene's sounds: the callbacks of the puzzle and the rescue run play their cues by
// name through the AudioManager, which obeys the player's music and sound switches. The
// recipe gives the process its AudioManager, with an entry for every clip registered under
// "Sounds/"; a cue without a clip stays silent (the headless game registers none).
class SoundCues : public engine::Component {
public:
    static constexpr const char* kObjectName = "Sounds";
    // Start hooks run by tick priority: wiring after every ordinary component has wired its
    // own entries keeps theirs first in each list.
    static constexpr int kTickPriority = 1000;

    // Adds the "Sounds" object to the scene the recipes have built, and the AudioManager when
    // the process has none. Call it after the level-loop content.
    static SoundCues* AddTo(const GameSceneObjects& built);

    // Designer-set: where the cues come from.
    std::vector<engine::Handle<IceTileChunk>> iceTileChunks;
    engine::Handle<PathFindingSystemOnGridTamrik> pathSearch;
    engine::Handle<PlayerPathFollowSystem> boat;
    engine::Handle<engine::ParticleSystem> confettiParticle;

    // The clip names of the cues, under "Sounds/" and in the AudioManager.
    static constexpr const char* kPick = "pick";
    static constexpr const char* kDrop = "drop";
    static constexpr const char* kPathFound = "pathFound";
    static constexpr const char* kJump = "jump";          // both figures hop into the boat
    static constexpr const char* kLongJump = "longJump";  // both figures leap to the dancing ground
    static constexpr const char* kConfetti = "confetti";
    static constexpr const char* kAmbience = "ambience";  // loops from the scene's start, as music

    void PlayPick() { PlayCue(kPick); }
    void PlayDrop() { PlayCue(kDrop); }
    void PlayPathFound() { PlayCue(kPathFound); }
    void PlayJump() { PlayCue(kJump); }
    void PlayLongJump() { PlayCue(kLongJump); }
    void PlayConfetti() { PlayCue(kConfetti); }
    // Starts the ambience unless it already loops (it carries on across scene loads).
    void PlayAmbience();
    bool HasCue(const std::string& clip) const;

    // Chunks of a level built after this started are wired at once.
    void AddChunks(const std::vector<engine::Handle<IceTileChunk>>& chunks);

    int TickPriority() const override { return kTickPriority; }
    void OnStart() override;
    void OnLateTick() override;

private:
    void PlayCue(const char* clip) const;
    void WireChunk(IceTileChunk& chunk);
    // Music switched back on brings the ambience back (switching it off stops it).
    void FollowMusicSwitch();

    std::vector<std::string> cues_;  // the clips that were registered

    // The confetti has no callback of its own; its start is seen as the system begins playing.
    bool confettiWasPlaying_ = false;
    bool musicOn_ = false;
    bool wired_ = false;
};

}  // namespace content
