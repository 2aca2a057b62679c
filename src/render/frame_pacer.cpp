/*
 * Keeps one running deadline and moves it on a period at a time, so oversleeping in one frame
 * shortens the wait in the next.
 */
#include "render/frame_pacer.h"

#include <thread>

namespace render {

void FramePacer::SetRate(int framesPerSecond) {
    // A rate of 60 gives about 16.67 ms, truncated to whole clock ticks.
    period_ = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                        1.0 / framesPerSecond))
                                  : Clock::duration::zero();
}

void FramePacer::WaitForNextFrame() {
    if (period_ == Clock::duration::zero()) return;
    const auto now = Clock::now();
    next_ += period_;
    if (next_ < now) {
        next_ = now;  // late: start afresh from here
        return;
    }
    std::this_thread::sleep_until(next_);
}

}  // namespace render
