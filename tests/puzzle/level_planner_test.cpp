#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "puzzle/level_file_parser.h"
#include "puzzle/level_planner.h"

namespace puzzle {
namespace {

LevelData OneMoveLevel() {
    return *LevelFileParser::Parse("water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n", "plan.level").level;
}

// A solve the test lets finish, or that runs until it is called off; it notes its thread.
class HeldSolve {
public:
    LevelPlanner::Solve Function() {
        return [this](const LevelData& level, const std::atomic<bool>& callOff) {
            std::unique_lock lock(mutex_);
            thread_ = std::this_thread::get_id();
            started_ = true;
            changed_.notify_all();
            while (!released_ && !callOff.load()) changed_.wait_for(lock, std::chrono::milliseconds(1));
            LevelSolution s;
            s.gaveUp = callOff.load();
            s.solved = !s.gaveUp;
            s.statesVisited = static_cast<long long>(level.chunks.size());
            return s;
        };
    }
    void WaitUntilStarted() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return started_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::thread::id thread() {
        std::lock_guard lock(mutex_);
        return thread_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool released_ = false;
    std::thread::id thread_;
};

TEST(LevelPlannerTest, SolvesOffTheCallingThreadAndHandsTheAnswerOverOnce) {
    HeldSolve solve;
    LevelPlanner planner(solve.Function());
    planner.Start(OneMoveLevel());
    solve.WaitUntilStarted();
    EXPECT_NE(solve.thread(), std::this_thread::get_id());
    // The solver is still at work: a frame asking for the answer goes on without it.
    EXPECT_TRUE(planner.Pending());
    EXPECT_FALSE(planner.TakeAnswer().has_value());
    solve.Release();
    const auto answer = planner.TakeAnswer(true);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->solved);
    EXPECT_EQ(answer->statesVisited, 2) << "the thread solved the level it was given";
    EXPECT_FALSE(planner.Pending());
    EXPECT_FALSE(planner.TakeAnswer(true).has_value()) << "handed over once";
}

TEST(LevelPlannerTest, ANewPlanOrTheEndCallsOffThePlanUnderWay) {
    HeldSolve first, second;
    {
        LevelPlanner planner(first.Function());
        planner.Start(OneMoveLevel());
        first.WaitUntilStarted();
        // Only a call-off ends the held solve, so returning from here shows it was called off.
    }
    LevelPlanner planner([&](const LevelData& level, const std::atomic<bool>& callOff) {
        return second.Function()(level, callOff);
    });
    planner.Start(OneMoveLevel());
    second.WaitUntilStarted();
    planner.Start(OneMoveLevel());  // the held one is called off; the new one is released at once
    second.Release();
    const auto answer = planner.TakeAnswer(true);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->solved);
}

TEST(LevelPlannerTest, TheLevelSolverPlansByDefault) {
    LevelPlanner planner;
    planner.Start(OneMoveLevel());
    const auto answer = planner.TakeAnswer(true);
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(answer->solved);
    EXPECT_EQ(answer->moves.size(), 1u);
}

}  // namespace
}  // namespace puzzle
