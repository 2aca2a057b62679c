#include "content/sound_cues.h"

#include <iterator>
#include <memory>
#include <string>

#include "board/ice_tile_chunk.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "flow/audio_switches.h"
#include "flow/game_flow_essemtials.h"
#include "rescue/player_path_follow_system.h"

namespace content {
namespace {

constexpr const char* kClipFolder = "Sounds";

struct CueClip {
    const char* clip;  // under "Sounds/"
    engine::Handle<engine::AudioSource> SoundCues::*source;
    float volume;
    bool loop;
};

// Designer mix: the ambience sits well under the effects.
constexpr CueClip kCueClips[] = {
    {"pick", &SoundCues::pickSound, 0.8f, false},
    {"drop", &SoundCues::dropSound, 0.8f, false},
    {"pathFound", &SoundCues::pathFoundSound, 1.f, false},
    {"jump", &SoundCues::jumpSound, 0.8f, false},
    {"longJump", &SoundCues::longJumpSound, 0.9f, false},
    {"confetti", &SoundCues::confettiSound, 1.f, false},
    {"ambience", &SoundCues::ambienceSound, 0.35f, true},
};

// Adds a source for every clip that is registered; tells once which cues stay silent.
void AddSources(SoundCues& cues) {
    const engine::Resources& resources = engine::Engine::Current().resources();
    std::string missing;
    std::size_t missingCount = 0;
    for (const CueClip& cue : kCueClips) {
        auto clip = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "/" + cue.clip);
        if (!clip) {
            missing += missing.empty() ? cue.clip : std::string(", ") + cue.clip;
            ++missingCount;
            continue;
        }
        auto* source = cues.gameObject().AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        source->volume = cue.volume;
        source->loop = cue.loop;
        source->playOnCreate = false;  // the cues decide when
        cues.*cue.source = source;
    }
    if (missingCount == std::size(kCueClips))
        engine::Log::Info("Sounds: no clips under \"Sounds/\"; the game plays silently");
    else if (missingCount > 0)
        engine::Log::Info("Sounds: no clip for " + missing + "; those cues stay silent");
}

}  // namespace

SoundCues* SoundCues::AddTo(const GameSceneObjects& built) {
    engine::SceneObject* root = built.sceneRoot.get();
    if (!root) {
        engine::Log::Error("Sounds: GameSceneObjects has no sceneRoot; the game plays silently");
        return nullptr;
    }
    auto* cues = engine::SceneObject::Create(kObjectName, root)->AddComponent<SoundCues>();
    for (const LevelSceneObjects& level : built.levels)
        cues->iceTileChunks.insert(cues->iceTileChunks.end(), level.icetileChunks.begin(), level.icetileChunks.end());
    cues->pathSearch = root->GetComponentInChildren<PathFindingSystemOnGridTamrik>(true);
    cues->boat = root->GetComponentInChildren<PlayerPathFollowSystem>(true);
    if (auto* essentials = root->GetComponentInChildren<GameFlowEssemtials>(true))
        cues->confettiParticle = essentials->confettiParticle;
    AddSources(*cues);
    return cues;
}

void SoundCues::OnStart() {
    // Appended after the entries the game's own start hooks made, so theirs keep their order.
    for (const auto& chunk : iceTileChunks) {
        if (!chunk) continue;
        chunk->actionOnChunkClickIn.Add(this, &SoundCues::PlayPick);
        chunk->actionOnTargetPosReach.Add(this, &SoundCues::PlayDrop);
    }
    if (pathSearch) pathSearch->actionOnSolvingPath.Add(this, &SoundCues::PlayPathFound);
    if (boat) {
        // The lists that start the figures' jumps: onto the boat at the bear, ashore on return.
        boat->actionOnBoatReachBear.Add(this, &SoundCues::PlayJump);
        boat->actionOnBoatReturn.Add(this, &SoundCues::PlayLongJump);
    }
    FollowMusicSwitch();
}

void SoundCues::OnLateTick() {
    const bool playing = confettiParticle && confettiParticle->isPlaying();
    if (playing && !confettiWasPlaying_) PlayConfetti();
    confettiWasPlaying_ = playing;
    FollowMusicSwitch();
}

void SoundCues::FollowMusicSwitch() {
    engine::AudioSource* ambience = ambienceSound.get();
    const bool wanted = AudioSwitches::IsMusicEnabled();
    if (!ambience || wanted == musicOn_) return;
    musicOn_ = wanted;
    if (wanted) ambience->Play();
    else ambience->Stop();
}

void SoundCues::PlayEffect(const engine::Handle<engine::AudioSource>& source) {
    engine::AudioSource* s = source.get();
    if (s && AudioSwitches::IsSoundFXEnabled()) s->Play();
}

}  // namespace content
