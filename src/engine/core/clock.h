/*
 * Turns each frame's raw duration, measured or scripted, into three running times: real time
 * without a cap, unscaled time with one, and game time that is capped and then scaled. BeginFrame
 * must run once per frame; the getters return what it last stored, so readings within one frame
 * agree.
 */
#pragma once
#include <chrono>

namespace engine {

// The engine's clocks. Either real (steady clock) or scripted: every frame lasts a fixed delta,
// so tests and the headless game never sleep and always see the same times.
class Clock {
public:
    void UseScriptedDelta(double seconds) { scripted_ = true; scriptedDelta_ = seconds; }
    // Taking the time afresh keeps whatever passed before this call out of the first measured
    // frame.
    void UseRealClock() { scripted_ = false; last_ = Now(); }
    bool scripted() const { return scripted_; }
    double scriptedDelta() const { return scriptedDelta_; }

    // Advances one frame.
    void BeginFrame() {
        double raw = scriptedDelta_;
        if (!scripted_) {
            auto now = Now();
            raw = std::chrono::duration<double>(now - last_).count();
            last_ = now;
        }
        if (raw < 0.0) raw = 0.0;
        realtime_ += raw;
        // With a raw 0.5 s and a cap of 1/3 s, realtime_ grows by 0.5 but unscaledTime_ by 0.333;
        // at a time scale of 0.5, time_ grows by 0.167.
        unscaledDelta_ = raw > maximumDeltaTime_ ? maximumDeltaTime_ : raw;
        delta_ = unscaledDelta_ * timeScale_;
        time_ += delta_;
        unscaledTime_ += unscaledDelta_;
        ++frameCount_;
    }

    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    // Real seconds since the engine started, not capped.
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeAsDouble() const { return realtime_; }
    long long frameCount() const { return frameCount_; }

    float timeScale() const { return static_cast<float>(timeScale_); }
    // Zero is allowed and freezes game time while the other two go on.
    void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.0 : s; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }
    // Zero or a negative value is ignored and the old cap stays.
    void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s > 0.f ? s : maximumDeltaTime_; }

private:
    static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

    bool scripted_ = false;
    double scriptedDelta_ = 1.0 / 60.0;
    std::chrono::steady_clock::time_point last_ = Now();
    double delta_ = 0.0, unscaledDelta_ = 0.0, time_ = 0.0, unscaledTime_ = 0.0, realtime_ = 0.0;
    double timeScale_ = 1.0;
    double maximumDeltaTime_ = 1.0 / 3.0;
    long long frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace engine
