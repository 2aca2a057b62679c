/*
 * Turns game events into sounds played by name through the AudioManager. AddTo creates the
 * component, gathers the event sources and records which clips were found; OnStart then subscribes
 * to the sources' callbacks. Levels may be built before or after that, and wired_ tells AddChunks
 * which case it is in. OnLateTick watches the two things that are polled, the confetti and the
 * music switch.
 */
#include "content/sound_cues.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "board/ice_tile_chunk.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/level_holder_content.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "flow/game_flow_essemtials.h"
#include "rescue/player_path_follow_system.h"
#include "services/audio/audio_manager.h"

namespace content {
namespace {

using com::velmor::gameplay::service::AudioClipAttribute;
using com::velmor::gameplay::service::AudioManager;

constexpr const char* kClipFolder = "Sounds";
constexpr const char* kManagerName = "AudioManager";
// Sources whose clip has ended are looked for once a second.
constexpr float kLifeCycleCheckSeconds = 1.f;

struct CueClip {
    const char* clip;  // under "Sounds/"
    float volume;
    bool music;
};

// Designer mix: the ambience sits well under the effects.
constexpr CueClip kCueClips[] = {
    {SoundCues::kPick, 0.8f, false},     {SoundCues::kDrop, 0.8f, false},
    {SoundCues::kPathFound, 1.f, false}, {SoundCues::kJump, 0.8f, false},
    {SoundCues::kLongJump, 0.9f, false}, {SoundCues::kConfetti, 1.f, false},
    {SoundCues::kAmbience, 0.35f, true},
};

// The process's AudioManager, made with an entry for every registered clip when there is none
// yet; tells once which cues stay silent.
void ProvideAudioManager(std::vector<std::string>& found) {
    const engine::Resources& resources = engine::Engine::Current().resources();
    std::vector<AudioClipAttribute> entries;
    std::string missing;
    std::size_t missingCount = 0;
    for (const CueClip& cue : kCueClips) {
        // The cue name completes the resource path, so "pick" is loaded from "Sounds/pick". The
        // same name is later the key for PlaySound.
        auto clip = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "/" + cue.clip);
        if (!clip) {
            // Joins the names with commas, with none before the first: "jump, confetti".
            missing += missing.empty() ? cue.clip : std::string(", ") + cue.clip;
            ++missingCount;
            continue;
        }
        // Filled even when an AudioManager already exists, because each SoundCues needs its own
        // list for HasCue.
        found.push_back(cue.clip);
        AudioClipAttribute entry;
        entry.audioClip = std::move(clip);
        entry.volumn = cue.volume;
        entry.IsMusic = cue.music;
        // Each entry is either music or an effect, never both, so one flag in the table sets the
        // two fields.
        entry.IsSoundFX = !cue.music;
        entries.push_back(std::move(entry));
    }
    if (missingCount == std::size(kCueClips))
        engine::Log::Info("Sounds: no clips under \"Sounds/\"; the game plays silently");
    else if (missingCount > 0)
        engine::Log::Info("Sounds: no clip for " + missing + "; those cues stay silent");
    // An existing manager keeps its own entries; the ones collected above are dropped.
    if (AudioManager::Instance) return;
    // Configured before its creation hook runs, as a designer's object would be.
    engine::SceneObject* object = engine::SceneObject::Create(kManagerName);
    // While the object is inactive the creation hook waits. Adding the component to an active
    // object would run the hook before the entries are in place.
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->lifeCycleCheckDuration = kLifeCycleCheckSeconds;
    manager->audio = std::move(entries);
    object->SetActive(true);
}

}  // namespace

SoundCues* SoundCues::AddTo(const GameSceneObjects& built) {
    engine::SceneObject* root = built.sceneRoot.get();
    if (!root) {
        engine::Log::Error("Sounds: GameSceneObjects has no sceneRoot; the game plays silently");
        return nullptr;
    }
    auto* cues = engine::SceneObject::Create(kObjectName, root)->AddComponent<SoundCues>();
    // The callback may run before or after OnStart; AddChunks handles both.
    for (const auto& level : built.levels)
        level->WhenBuilt([cues](const LevelSceneObjects& objects) { cues->AddChunks(objects.icetileChunks); }, cues);
    // Any of these sources may be absent. The handles are checked before use, so a scene without a
    // boat still gets its other sounds.
    cues->pathSearch = root->GetComponentInChildren<PathFindingSystemOnGridTamrik>(true);
    cues->boat = root->GetComponentInChildren<PlayerPathFollowSystem>(true);
    if (auto* essentials = root->GetComponentInChildren<GameFlowEssemtials>(true))
        cues->confettiParticle = essentials->confettiParticle;
    ProvideAudioManager(cues->cues_);
    return cues;
}

// Before OnStart the chunks are only stored, as OnStart wires the whole list. Afterwards just the
// new batch is wired: with 5 chunks known and 3 arriving, wiring all 8 would subscribe the first 5
// twice and play their cues double.
void SoundCues::AddChunks(const std::vector<engine::Handle<IceTileChunk>>& chunks) {
    iceTileChunks.insert(iceTileChunks.end(), chunks.begin(), chunks.end());
    if (!wired_) return;
    for (const auto& chunk : chunks)
        if (chunk) WireChunk(*chunk);
}

void SoundCues::WireChunk(IceTileChunk& chunk) {
    chunk.actionOnChunkClickIn.Add(this, &SoundCues::PlayPick);
    chunk.actionOnTargetPosReach.Add(this, &SoundCues::PlayDrop);
}

void SoundCues::OnStart() {
    // Appended after the entries the game's own start hooks made, so theirs keep their order.
    wired_ = true;
    for (const auto& chunk : iceTileChunks)
        if (chunk) WireChunk(*chunk);
    if (pathSearch) pathSearch->actionOnSolvingPath.Add(this, &SoundCues::PlayPathFound);
    if (boat) {
        // The lists that start the figures' jumps: onto the boat at the bear, ashore on return.
        boat->actionOnBoatReachBear.Add(this, &SoundCues::PlayJump);
        boat->actionOnBoatReturn.Add(this, &SoundCues::PlayLongJump);
    }
    // musicOn_ starts as false, so if music is enabled this first call already counts as a change
    // and starts the ambience.
    FollowMusicSwitch();
}

void SoundCues::OnLateTick() {
    const bool playing = confettiParticle && confettiParticle->isPlaying();
    // Plays on the change from stopped to playing only. If the ticks read no, yes, yes, no, yes,
    // the cue sounds on the second and the fifth.
    if (playing && !confettiWasPlaying_) PlayConfetti();
    confettiWasPlaying_ = playing;
    FollowMusicSwitch();
}

void SoundCues::FollowMusicSwitch() {
    const AudioManager* manager = AudioManager::Instance.get();
    // A missing manager counts as music off, so the ambience starts once a manager with music
    // enabled appears.
    const bool wanted = manager && manager->IsMusicEnabled();
    // Without this check PlayAmbience would run, and search the sources, on every tick with music
    // on.
    if (wanted == musicOn_) return;
    musicOn_ = wanted;
    if (wanted) PlayAmbience();
}

bool SoundCues::HasCue(const std::string& clip) const {
    return std::find(cues_.begin(), cues_.end(), clip) != cues_.end();
}

void SoundCues::PlayCue(const char* clip) const {
    AudioManager* manager = AudioManager::Instance.get();
    // Cues without a clip stop here, so the manager is not asked for a name that was not found.
    if (manager && HasCue(clip)) manager->PlaySound(clip);
}

void SoundCues::PlayAmbience() {
    AudioManager* manager = AudioManager::Instance.get();
    if (!manager || !HasCue(kAmbience)) return;
    // A manager kept from an earlier scene may still be playing the loop, while a new SoundCues
    // begins with musicOn_ false and gets here anyway. This search prevents a second loop on top
    // of the first. A source that holds the clip but has stopped does not count.
    for (const auto& source : manager->audioSources())
        if (source.audioSourceReference && source.audioSourceReference->isPlaying() &&
            source.audioSourceReference->clip && source.audioSourceReference->clip->name == kAmbience)
            return;
    manager->PlaySound(kAmbience, true);
}

}  // namespace content
