// The worker team: every part of a job runs once, on whichever thread is free, and Run returns
// only when all are done, also for many short jobs in a row, where a helper late for one job
// must not take a part of the next.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/worker_team.h"

namespace {

TEST(WorkerTeam, RunsEveryPartOnceAndReturnsWhenAllAreDone) {
    for (int helpers : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << helpers << " helpers");
        engine::WorkerTeam team(helpers);
        EXPECT_EQ(team.threads(), helpers + 1);
        for (int parts : {0, 1, 7, 500}) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
            auto count = [&](int part) { runs[static_cast<std::size_t>(part)].fetch_add(1); };
            team.Run(parts, count);
            for (int part = 0; part < parts; ++part) EXPECT_EQ(runs[static_cast<std::size_t>(part)].load(), 1) << part;
        }
    }
}

TEST(WorkerTeam, ManyShortJobsInARowEachRunExactlyTheirOwnParts) {
    engine::WorkerTeam team(3);
    constexpr int kJobs = 3000;
    constexpr int kParts = 5;
    std::vector<int> sums(kJobs, 0);
    for (int job = 0; job < kJobs; ++job) {
        std::vector<int> parts(kParts, 0);
        // Each part writes only its own slot: a part run twice, or run for another job after
        // this one returned, shows in the slots or as a sanitizer's report.
        auto mark = [&](int part) { parts[static_cast<std::size_t>(part)] += job + 1; };
        team.Run(kParts, mark);
        for (int value : parts) sums[static_cast<std::size_t>(job)] += value;
    }
    for (int job = 0; job < kJobs; ++job) ASSERT_EQ(sums[static_cast<std::size_t>(job)], kParts * (job + 1)) << job;
}

TEST(WorkerTeam, ThreadsForNeverExceedsTheHardwareAndIsAtLeastOne) {
    EXPECT_EQ(engine::WorkerTeam::ThreadsFor(0), 1);
    EXPECT_EQ(engine::WorkerTeam::ThreadsFor(-3), 1);
    EXPECT_EQ(engine::WorkerTeam::ThreadsFor(1), 1);
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    if (hardware > 0) {
        EXPECT_LE(engine::WorkerTeam::ThreadsFor(1000), hardware);
    }
    EXPECT_GE(engine::WorkerTeam::ThreadsFor(1000), 1);
}

}  // namespace
