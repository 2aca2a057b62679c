#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace engine {

// Helper threads that work through one job at a time with the thread that asks for it. A job is
// a number of parts; whichever thread is free takes the next part, the caller included, and Run
// returns once every part is done. Between jobs the helpers stay awake a little while, so a run
// of short jobs does not pay for waking them each time, and then sleep.
class WorkerTeam {
public:
    static constexpr int kMostParts = 0xffff;

    explicit WorkerTeam(int helpers);
    ~WorkerTeam();
    WorkerTeam(const WorkerTeam&) = delete;
    WorkerTeam& operator=(const WorkerTeam&) = delete;

    // The helpers and the caller.
    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

    // Calls part(i) once for each i in [0, parts), in no set order, on any of the team's threads.
    // `part` must not throw; parts is at most kMostParts. One caller at a time.
    template <class Part>
    void Run(int parts, Part& part) {
        RunParts(parts, &part, [](void* job, int i) { (*static_cast<Part*>(job))(i); });
    }

    // Threads a team may use for `wanted` of them here: no more than the hardware runs at once.
    static int ThreadsFor(int wanted);

private:
    using Call = void (*)(void*, int);
    void RunParts(int parts, void* job, Call call);
    void Help();
    // Takes parts of job `job` until none is left; false when that job is no longer the current one.
    void TakeParts(std::uint32_t job);

    std::vector<std::thread> helpers_;
    // Set between jobs only, read by a thread that holds one of the job's parts.
    void* job_ = nullptr;
    Call call_ = nullptr;
    // The current job's number, its part count and the next part to take, in one word, so a
    // helper late for a job can never take a part of the next one.
    std::atomic<std::uint64_t> claim_{0};
    std::atomic<int> done_{0};
    // Changes with every job, and at the end; helpers wait on it.
    std::atomic<std::uint32_t> signal_{0};
    std::atomic<bool> stopping_{false};
    std::uint32_t jobs_ = 0;
};

}  // namespace engine
