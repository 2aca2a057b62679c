#pragma once
#include <ostream>
#include <string>

#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"

class GameStatesControl;
class PlayerPathFollowSystem;

// Prints one line per game event: seconds since start (three decimals), the frame number and
// the event. List events are heard as they happen; the boat, the confetti and the shown level
// text are looked at after every frame, the SDK's readiness also before each scene load.
class TimelineRecorder {
public:
    explicit TimelineRecorder(std::ostream& out);
    ~TimelineRecorder();
    TimelineRecorder(const TimelineRecorder&) = delete;
    TimelineRecorder& operator=(const TimelineRecorder&) = delete;

    void AfterFrame();

private:
    void Line(const std::string& event);
    void AttachToScene(GameStatesControl& machine);
    void WatchSdkReady();
    void WatchBoat();
    void WatchConfetti();
    void WatchLevelText();
    static std::string StateName(const GameStatesControl& machine, int index);

    std::ostream& out_;
    engine::Handle<GameStatesControl> attachedTo_;
    engine::Handle<PlayerPathFollowSystem> boat_;
    engine::Handle<engine::ParticleSystem> confetti_;
    bool sdkReady_ = false;
    bool boatRowing_ = false;
    bool confettiPlaying_ = false;
    std::string levelText_;
};
