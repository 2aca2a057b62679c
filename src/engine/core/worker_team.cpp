#include "engine/core/worker_team.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

// A claim word: the job's number, then its part count, then the next part.
constexpr std::uint64_t ClaimOf(std::uint32_t job, int parts, int next) {
    return std::uint64_t{job} << 32 | std::uint64_t(parts) << 16 | std::uint64_t(next);
}
constexpr std::uint32_t JobOf(std::uint64_t claim) { return static_cast<std::uint32_t>(claim >> 32); }
constexpr int PartsOf(std::uint64_t claim) { return static_cast<int>(claim >> 16 & 0xffff); }
constexpr int NextOf(std::uint64_t claim) { return static_cast<int>(claim & 0xffff); }

// How long a helper stays awake after a job, waiting for the next.
constexpr auto kAwakeAfterJob = std::chrono::microseconds(200);

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

WorkerTeam::WorkerTeam(int helpers) {
    helpers_.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
}

WorkerTeam::~WorkerTeam() {
    stopping_.store(true);
    signal_.fetch_add(1);
    signal_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

int WorkerTeam::ThreadsFor(int wanted) {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, hardware > 0 ? std::min(wanted, hardware) : 1);
}

void WorkerTeam::RunParts(int parts, void* job, Call call) {
    parts = std::clamp(parts, 0, kMostParts);
    if (parts == 0) return;
    if (helpers_.empty()) {
        for (int i = 0; i < parts; ++i) call(job, i);
        return;
    }
    // No thread holds a part of the last job, so these are nobody else's until the claim shows
    // the new job.
    job_ = job;
    call_ = call;
    done_.store(0, std::memory_order_relaxed);
    const std::uint32_t number = ++jobs_;
    claim_.store(ClaimOf(number, parts, 0), std::memory_order_release);
    signal_.fetch_add(1, std::memory_order_release);
    signal_.notify_all();
    TakeParts(number);
    while (done_.load(std::memory_order_acquire) != parts) Relax();
}

void WorkerTeam::TakeParts(std::uint32_t job) {
    std::uint64_t claim = claim_.load(std::memory_order_acquire);
    for (;;) {
        if (JobOf(claim) != job || NextOf(claim) >= PartsOf(claim)) return;
        if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acquire, std::memory_order_acquire))
            continue;
        // The part taken is not done, so the job is still the current one and its fields stand.
        call_(job_, NextOf(claim));
        done_.fetch_add(1, std::memory_order_release);
        claim = claim_.load(std::memory_order_acquire);
    }
}

void WorkerTeam::Help() {
    std::uint32_t seen = 0;
    while (!stopping_.load(std::memory_order_acquire)) {
        const auto awakeUntil = std::chrono::steady_clock::now() + kAwakeAfterJob;
        std::uint32_t signal = signal_.load(std::memory_order_acquire);
        for (int spins = 0; signal == seen; ++spins) {
            if (spins % 64 == 63 && std::chrono::steady_clock::now() > awakeUntil) {
                signal_.wait(seen, std::memory_order_acquire);
            } else {
                Relax();
            }
            signal = signal_.load(std::memory_order_acquire);
        }
        seen = signal;
        if (stopping_.load(std::memory_order_acquire)) return;
        TakeParts(JobOf(claim_.load(std::memory_order_acquire)));
    }
}

}  // namespace engine
