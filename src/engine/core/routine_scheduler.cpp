/*
 * Drives coroutines by polling. Each co_await goes through an await_transform overload, which
 * records in the promise what the routine waits for, and the frame passes ResumeDue and
 * ResumeEndOfFrame read that record to pick what to resume. Start runs a new routine at once, up
 * to its first wait. Ending or stopping a routine only marks its record; Sweep frees the marked
 * ones later, when depth_ shows that no pass or resume is under way.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"

namespace engine {

namespace {
// Frame times add up in floating point: without a tolerance a wait of exactly k frames can
// land one frame late.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

namespace detail {

// Once this returns, the coroutine goes on to its final suspend, so a routine that threw counts as
// done, like one that ran to its end.
void RoutinePromise::unhandled_exception() { ReportCallbackFailure("routine"); }

namespace {
RoutinePromise::WaitAwaiter Suspend(RoutinePromise& p, WaitKind kind, double resumeAt = 0.0) {
    p.wait = kind;
    p.resumeAt = resumeAt;
    p.suspendFrame = Engine::Current().time().frameCount();
    return {};
}
}  // namespace

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    return Suspend(*this, WaitKind::ScaledTime, Engine::Current().time().timeAsDouble() + w.seconds);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    return Suspend(*this, WaitKind::RealTime, Engine::Current().time().realtimeAsDouble() + w.seconds);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForMilliseconds w) {
    // Dividing by 1000.0 keeps the fraction: 250 ms adds 0.25 s, where integer division would add
    // 0.
    return Suspend(*this, WaitKind::RealTime, Engine::Current().time().realtimeAsDouble() + w.milliseconds / 1000.0);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) { return Suspend(*this, WaitKind::NextFrame); }
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(EndOfFrame) { return Suspend(*this, WaitKind::EndOfFrame); }
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    condition = std::move(w.condition);
    return Suspend(*this, WaitKind::Condition);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitWhile w) {
    // The stored condition means "resume when true", so the test is inverted here and ResumeDue
    // can treat both kinds alike.
    condition = [c = std::move(w.condition)] { return !c(); };
    return Suspend(*this, WaitKind::Condition);
}
RoutinePromise::ChildAwaiter RoutinePromise::await_transform(SteppedRoutine&& childRoutine) {
    auto& scheduler = Engine::Current().routines();
    RoutineId id = scheduler.Start(static_cast<Component*>(ownerComponent), std::move(childRoutine));
    // The child has already run to its first wait. If it ended there, or was empty and got id 0,
    // the parent carries on without suspending.
    if (!scheduler.IsRunning(id)) return {true};
    child = id;
    Suspend(*this, WaitKind::Child);
    return {false};
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, SteppedRoutine routine) {
    detail::RoutineHandle h = routine.Release();
    if (!h) return {};
    auto rec = std::make_unique<Record>();
    rec->id = RoutineId{nextId_++};
    rec->owner = owner;
    rec->hasOwner = owner != nullptr;
    if (owner) owner->routinesStarted_ = true;
    rec->handle = h;
    h.promise().self = rec->id;
    h.promise().ownerComponent = owner;
    // The record lives on the heap, so this reference holds even if the routine starts others and
    // records_ reallocates.
    Record& r = *rec;
    // Copied now because Sweep below may free the record before the return.
    const RoutineId id = r.id;
    records_.push_back(std::move(rec));
    if (Resume(r)) {
        r.stopped = true;
        Sweep();
    }
    return id;
}

bool RoutineScheduler::Resume(Record& r) {
    r.running = true;
    ++depth_;
    r.handle.resume();
    --depth_;
    r.running = false;
    return r.handle.done();
}

// A stopped record counts as missing, so IsRunning turns false at once, before Sweep erases it.
RoutineScheduler::Record* RoutineScheduler::FindRecord(RoutineId id) {
    for (auto& r : records_)
        if (r->id == id && !r->stopped) return r.get();
    return nullptr;
}
const RoutineScheduler::Record* RoutineScheduler::FindRecord(RoutineId id) const {
    for (const auto& r : records_)
        if (r->id == id && !r->stopped) return r.get();
    return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return id && FindRecord(id) != nullptr; }

int RoutineScheduler::ActiveCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->stopped; }));
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Record* r = FindRecord(id)) r->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& r : records_)
        if (r->hasOwner && r->owner.Identity() == owner) r->stopped = true;
    Sweep();
}

void RoutineScheduler::ResumeDue(long long frame, double scaledTime, double realTime) {
    // Conditions and resumed routines may stop or start routines: nothing is erased until the
    // pass ends, and routines started during it wait for a later frame.
    ++depth_;
    const size_t count = records_.size();
    // Walks by index because a resumed routine may append to records_, which would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (!ResumableNow(r)) continue;
        auto& p = r.handle.promise();
        // At most one resume per frame: a wait begun in frame 10 is first looked at in frame 11,
        // even one of zero seconds.
        if (p.suspendFrame >= frame) continue;
        bool due = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame: due = true; break;
            // With resumeAt 2.5, a clock at 2.4999995 is already due.
            case WaitKind::ScaledTime: due = scaledTime + kTimeTolerance >= p.resumeAt; break;
            case WaitKind::RealTime: due = realTime + kTimeTolerance >= p.resumeAt; break;
            case WaitKind::EndOfFrame: due = false; break;
            case WaitKind::Condition: {
                try {
                    due = p.condition();
                } catch (...) {
                    detail::ReportCallbackFailure("routine wait condition");
                    r.stopped = true;
                    continue;
                }
                break;
            }
            // A child stopped early releases its parent too. The parent's record comes before the
            // child's, so a child that ends during this pass is noticed on the next one.
            case WaitKind::Child: due = !IsRunning(p.child); break;
        }
        // The condition itself may have stopped this routine or destroyed its owner.
        if (due && ResumableNow(r) && Resume(r)) r.stopped = true;
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++depth_;
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.handle.promise().wait != WaitKind::EndOfFrame || !ResumableNow(r)) continue;
        if (Resume(r)) r.stopped = true;
    }
    --depth_;
    Sweep();
}

bool RoutineScheduler::ResumableNow(Record& r) {
    if (r.stopped || r.running) return false;
    // A detached routine also has an empty owner handle; hasOwner tells it from one whose owner
    // was destroyed.
    if (r.hasOwner && !r.owner) {
        r.stopped = true;
        return false;
    }
    return true;
}

void RoutineScheduler::Sweep() {
    // A nested call leaves the marked records to the outermost pass, whose loop still indexes
    // records_.
    if (depth_ > 0) return;
    for (auto it = records_.begin(); it != records_.end();) {
        if ((*it)->stopped && !(*it)->running) {
            (*it)->handle.destroy();
            it = records_.erase(it);
        } else {
            ++it;
        }
    }
}

void RoutineScheduler::Clear() {
    for (auto& r : records_) r->stopped = true;
    depth_ = 0;
    for (auto& r : records_)
        if (r->handle) r->handle.destroy();
    records_.clear();
}

}  // namespace engine
