#pragma once
#include <deque>
#include <ostream>
#include <string>
#include <utility>

#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"

class GameStatesControl;
class PlayerPathFollowSystem;

// Prints one line per game event: seconds since start (three decimals), the frame number and
// the event. List events are heard as they happen; the boat, the confetti, the shown level
// text, the progress notice and what the store has made durable are looked at after every frame,
// the SDK's readiness also before each scene load.
class TimelineRecorder {
public:
    static constexpr const char* kEventRaised = "EventRaised = ";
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
    void WatchNotice();
    void WatchSavedProgress();
    static std::string StateName(const GameStatesControl& machine, int index);

    std::ostream& out_;
    engine::Handle<GameStatesControl> attachedTo_;
    engine::Handle<PlayerPathFollowSystem> boat_;
    engine::Handle<engine::ParticleSystem> confetti_;
    bool sdkReady_ = false;
    bool boatRowing_ = false;
    bool confettiPlaying_ = false;
    std::string levelText_;
    std::string notice_;
    int lastDisplayed_ = -1;
    std::deque<std::pair<long long, int>> unsaved_;  // (flush that carries it, displayed index)
};
