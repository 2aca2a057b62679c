#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

// Runs the engine's stepped routines: resumes each when its wait is over, stops those whose
// owner is gone. A routine is never destroyed while it is running.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // owner may be null for a detached routine that runs until it ends.
    RoutineId Start(Component* owner, SteppedRoutine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    int ActiveCount() const;

    // Frame phases.
    void ResumeDue(long long frame, double scaledTime, double realTime);
    void ResumeEndOfFrame();
    void Clear();

private:
    struct Record {
        RoutineId id;
        Handle<Component> owner;
        bool hasOwner = false;
        detail::RoutineHandle handle;
        bool running = false;
        bool stopped = false;
    };
    Record* FindRecord(RoutineId id);
    const Record* FindRecord(RoutineId id) const;
    // False for a stopped or running record; marks one whose owner is gone as stopped.
    bool ResumableNow(Record& r);
    // Resumes one record; true if it has ended.
    bool Resume(Record& r);
    void Sweep();

    std::vector<std::unique_ptr<Record>> records_;
    long long nextId_ = 1;
    int depth_ = 0;  // > 0 while resuming: no erasure then
};

}  // namespace engine
