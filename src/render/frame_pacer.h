#pragma once
#include <chrono>

namespace render {

// Holds the frame loop to a target rate by sleeping out what is left of each frame. Falls
// behind gracefully: a slow frame does not make the next ones rush to catch up.
class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60) { SetRate(framesPerSecond); }
    // A rate of 0 or less leaves the loop unpaced.
    void SetRate(int framesPerSecond);
    void WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_{};
    Clock::time_point next_ = Clock::now();
};

}  // namespace render
