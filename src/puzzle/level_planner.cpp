#include "puzzle/level_planner.h"

#include <chrono>
#include <exception>
#include <utility>

namespace puzzle {

LevelPlanner::LevelPlanner()
    : solve_([](const LevelData& level, const std::atomic<bool>& callOff) {
          return LevelSolver(level).Solve({}, &callOff);
      }) {}

LevelPlanner::~LevelPlanner() { CallOff(); }

void LevelPlanner::CallOff() {
    if (callOff_) callOff_->store(true);
    // The solver looks at the flag between arrangements, so this wait is short.
    if (answer_.valid()) answer_.wait();
    answer_ = {};
    callOff_.reset();
}

void LevelPlanner::Start(LevelData level) {
    CallOff();
    callOff_ = std::make_shared<std::atomic<bool>>(false);
    // The thread owns its copy of the level and shares only the flag.
    answer_ = std::async(std::launch::async, [solve = solve_, level = std::move(level), callOff = callOff_] {
        return solve(level, *callOff);
    });
}

std::optional<LevelSolution> LevelPlanner::TakeAnswer(bool wait) {
    if (!answer_.valid()) return std::nullopt;
    if (!wait && answer_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    callOff_.reset();
    try {
        return answer_.get();
    } catch (const std::exception&) {
        // Out of memory, say: no answer, but the game plays on.
        LevelSolution none;
        none.gaveUp = true;
        return none;
    }
}

}  // namespace puzzle
