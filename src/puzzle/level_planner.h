#pragma once
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "puzzle/level_data.h"
#include "puzzle/level_solver.h"

namespace puzzle {

// Solves a level on a thread of its own, so that no frame waits for the solver; the answer is
// picked up on the calling thread when it is ready. A new plan, or the planner's end, calls
// off the one under way.
class LevelPlanner {
public:
    using Solve = std::function<LevelSolution(const LevelData&, const std::atomic<bool>& callOff)>;

    LevelPlanner();  // plans with the level solver
    explicit LevelPlanner(Solve solve) : solve_(std::move(solve)) {}
    ~LevelPlanner();
    LevelPlanner(const LevelPlanner&) = delete;
    LevelPlanner& operator=(const LevelPlanner&) = delete;

    void Start(LevelData level);
    // True from Start until the answer is taken.
    bool Pending() const { return answer_.valid(); }
    // The answer once it is ready, else none; with `wait`, waits for it (never inside a frame).
    std::optional<LevelSolution> TakeAnswer(bool wait = false);

private:
    void CallOff();

    Solve solve_;
    std::shared_ptr<std::atomic<bool>> callOff_;
    std::future<LevelSolution> answer_;
};

}  // namespace puzzle
