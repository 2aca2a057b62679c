/*
 * Drives the batched update service frame by frame and checks on which ticks each registered
 * handler was called. A registration goes to the instance for its interval, which hands out its
 * buckets in turn; a tick first applies the pending removals and then walks the instances. The
 * tracker remembers which instance and bucket hold each handler, so the cases that empty buckets
 * check those stored positions as well as the calls. Probes read the fixture's startFrame through
 * a pointer, which is why tick numbers in the expectations start at 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/batched_update/batched_update_fixture.h"
#include "core/batched_update/batched_update_thread.h"

using namespace com::velmor::core;
using core_testing::BatchedUpdateTest;
using core_testing::Probe;
using Ticks = std::vector<long long>;

namespace {

// The service lives in the keep-alive scene, so a scene load leaves it in place. Creating the
// singleton a second time must keep the same object, or the pointer held by the fixture would no
// longer be the one in Instance.
TEST_F(BatchedUpdateTest, ServiceIsOneKeptAliveObjectTickingFirst) {
    engine::SceneObject& object = service->gameObject();
    EXPECT_EQ(object.name, "BatchUpdate");
    EXPECT_EQ(object.scene(), &engine().scenes().keepAliveScene());
    EXPECT_EQ(service->TickPriority(), -100000);
    BatchedUpdate::CreateSingletonReference();
    EXPECT_EQ(BatchedUpdate::Instance.get(), service);
}

// Handlers take buckets in registration order and wrap round after the last one. Buckets 0 and 1
// both run first on tick 1, a higher bucket k on tick k, and each repeats after the interval.
// Interval 3 with four handlers gives buckets 0, 1, 2, 0: ticks 1, 4, 7, 10 for the first, second
// and fourth handler, 2, 5, 8, 11 for the third, and no call on ticks 3, 6 and 9.
TEST_F(BatchedUpdateTest, HandlersOfOneIntervalAreSpreadOverItsBuckets) {
    struct Case {
        int interval;
        int handlers;
        std::vector<Ticks> expected;  // per handler, over 11 ticks
    };
    const std::vector<Case> cases = {
        {5, 5, {{1, 6, 11}, {1, 6, 11}, {2, 7}, {3, 8}, {4, 9}}},
        // The sixth joins bucket 0.
        {3, 4, {{1, 4, 7, 10}, {1, 4, 7, 10}, {2, 5, 8, 11}, {1, 4, 7, 10}}},
        {1, 2, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
        // 0 and below count as every tick.
        {0, 1, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
        {-4, 1, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval));
        probes.clear();
        Tick();  // the last case's removals
        // The service keeps running between cases, so the start is moved after the clean-up tick.
        // Without that the expected ticks would be shifted by the frames already spent.
        startFrame = engine::Time::frameCount();
        for (int i = 0; i < c.handlers; ++i) service->RegisterToBatchedUpdate(&NewProbe(), c.interval);
        Tick(11);
        for (int i = 0; i < c.handlers; ++i) EXPECT_EQ(probes[i]->ticks, c.expected[i]) << "handler " << i;
        for (auto& p : probes) service->UnregisterFromBatchedUpdate(p.get());
    }
}

// A handler is listed once, whatever interval the repeat asks for. Here `other` takes bucket 0 and
// `probe` bucket 1 of interval 4, so `probe` runs on ticks 1 and 5. Had the last call with
// interval 1 counted, there would be a second instance and a call on every tick.
TEST_F(BatchedUpdateTest, RegisteringAgainChangesNothing) {
    Probe& probe = NewProbe();
    Probe& other = NewProbe();
    service->RegisterToBatchedUpdate(&other, 4);
    service->RegisterToBatchedUpdate(&probe, 4);
    service->RegisterToBatchedUpdate(&probe, 4);
    service->RegisterToBatchedUpdate(&probe, 1);
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Count(), 2);
    EXPECT_EQ(service->NumberOfInstances(), 1);
    Tick(6);
    EXPECT_EQ(probe.ticks, (Ticks{1, 5}));
}

// Unregistering only queues the handler, which lets one leave from its own callback while its
// bucket is being walked. The price is that a handler removed by another still gets its call in
// the running tick, so `third` records tick 1.
TEST_F(BatchedUpdateTest, RemovalWaitsForTheNextTickAndHandlersMayLeaveFromInside) {
    Probe& first = NewProbe();
    Probe& second = NewProbe();
    Probe& third = NewProbe();
    for (Probe* p : {&first, &second, &third}) service->RegisterToBatchedUpdate(p, 1);
    // Inside the run: `first` leaves and also removes `third`, which still runs this tick.
    first.onCall = [&] {
        service->UnregisterFromBatchedUpdate(&first);
        service->UnregisterFromBatchedUpdate(&third);
    };
    Tick();
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Count(), 3) << "removals are pending until the next tick";
    EXPECT_EQ(service->PendingRemovals(), 2);
    // The queue is worked off before handlers are called, so tick 2 already skips `first` and
    // `third`.
    Tick(2);
    EXPECT_EQ(first.ticks, (Ticks{1}));
    EXPECT_EQ(second.ticks, (Ticks{1, 2, 3}));
    EXPECT_EQ(third.ticks, (Ticks{1}));
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Count(), 1);

    // Unregistered and registered again in one frame: the registration finds it still listed,
    // the removal then runs, and it ends unregistered.
    service->UnregisterFromBatchedUpdate(&second);
    service->RegisterToBatchedUpdate(&second, 2);
    // Twice in a frame, and a handler never registered: nothing more happens.
    service->UnregisterFromBatchedUpdate(&second);
    service->UnregisterFromBatchedUpdate(&NewProbe());
    Tick(3);
    EXPECT_EQ(second.ticks, (Ticks{1, 2, 3}));
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Count(), 0);
    EXPECT_EQ(service->NumberOfInstances(), 0);
}

// Positions are list indices, so dropping a bucket or an instance shifts those behind it, and the
// tracker's stored indices must be lowered with them. A stale index would make a later removal
// look in the wrong bucket.
TEST_F(BatchedUpdateTest, EmptiedBucketsAndInstancesGoAndPositionsShift) {
    // Interval 2 first, then interval 3 with three buckets.
    Probe& pair = NewProbe();
    service->RegisterToBatchedUpdate(&pair, 2);
    Probe* third[3] = {&NewProbe(), &NewProbe(), &NewProbe()};
    for (Probe* p : third) service->RegisterToBatchedUpdate(p, 3);
    ASSERT_EQ(service->NumberOfInstances(), 2);

    // Bucket 0 of interval 3 empties: the others move down one place.
    service->UnregisterFromBatchedUpdate(third[0]);
    Tick();
    const auto& instances = service->BatchUpdateInstances();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[1]->NumberOfActiveBucket(), 2);
    // The entries left are `pair`, third[1] and third[2]. The last one sat in bucket 2 and has
    // moved down to 1.
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Entries()[2].info->bucketIndex, 1);

    // The whole interval-2 instance goes: interval 3 becomes instance 0.
    service->UnregisterFromBatchedUpdate(&pair);
    Tick();
    ASSERT_EQ(service->NumberOfInstances(), 1);
    EXPECT_EQ(service->BatchUpdateInstances()[0]->Interval(), 3);
    for (const auto& entry : service->BatchUpdateHandlerTracker().Entries()) EXPECT_EQ(entry.info->instanceIndex, 0);

    // The shifted positions still find their handlers.
    service->UnregisterFromBatchedUpdate(third[2]);
    service->UnregisterFromBatchedUpdate(third[1]);
    // The removals are still queued, so the calls so far are the baseline. Four ticks are more
    // than one interval of 3, long enough for a handler left behind to show itself.
    const size_t callsBefore = third[1]->ticks.size() + third[2]->ticks.size();
    Tick(4);
    EXPECT_EQ(third[1]->ticks.size() + third[2]->ticks.size(), callsBefore);
    EXPECT_EQ(service->NumberOfInstances(), 0);
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Count(), 0);

    // A fresh instance starts over with bucket 0.
    Probe& fresh = NewProbe();
    service->RegisterToBatchedUpdate(&fresh, 3);
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Entries()[0].info->bucketIndex, 0);
    // The cursor names the bucket for the next registration, so it has moved from 0 to 1 after the
    // first handler.
    EXPECT_EQ(service->BatchUpdateInstances()[0]->CurrentBucketIndex(), 1);
}

// Five registrations at interval 5 bring the cursor back to 0, and removing the last two leaves
// buckets 0 to 2. The four new handlers then take 0, 1, 2 and 3, and the last has to add a bucket
// because only three are left.
TEST_F(BatchedUpdateTest, CursorPastRemovedBucketsComesBackIntoTheList) {
    Probe* p[5];
    for (auto& probe : p) {
        probe = &NewProbe();
        service->RegisterToBatchedUpdate(probe, 5);
    }
    // Cursor now 0; empty buckets 3 and 4, then move the cursor to 4 with three more.
    service->UnregisterFromBatchedUpdate(p[3]);
    service->UnregisterFromBatchedUpdate(p[4]);
    Tick();
    ASSERT_EQ(service->BatchUpdateInstances()[0]->NumberOfActiveBucket(), 3);
    for (int i = 0; i < 4; ++i) service->RegisterToBatchedUpdate(&NewProbe(), 5);
    const auto& instance = *service->BatchUpdateInstances()[0];
    EXPECT_EQ(instance.NumberOfActiveBucket(), 4);
    const auto& entries = service->BatchUpdateHandlerTracker().Entries();
    std::vector<int> buckets;
    for (const auto& e : entries) buckets.push_back(e.info->bucketIndex);
    EXPECT_EQ(buckets, (std::vector<int>{0, 1, 2, 0, 1, 2, 3}));
    // The stored index must lead to the bucket that really holds the handler, not merely be in
    // range.
    for (const auto& e : entries)
        EXPECT_TRUE(instance.BatchUpdateBuckets()[e.info->bucketIndex]->HashSetForIBatchHandler().Contains(e.handler));
}

// A scene unload empties the buckets at once but leaves the removal of the empty ones to a later
// pass. One removal is still queued when the scene goes, so the next tick meets a request for a
// handler that is no longer listed.
TEST_F(BatchedUpdateTest, SceneUnloadDropsEveryHandlerAndEmptiedBucketsAreRemovedLater) {
    BatchedUpdateThread thread([] {});
    int threadCalls = 0;
    thread.Update = [&] { ++threadCalls; };
    thread.StartUpdate(1);
    for (int interval : {2, 3, 3}) service->RegisterToBatchedUpdate(&NewProbe(), interval);
    Tick(2);
    ASSERT_EQ(threadCalls, 2);
    service->UnregisterFromBatchedUpdate(probes[0].get());  // pending across the unload

    UnloadScene();
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Count(), 0);
    for (const auto& instance : service->BatchUpdateInstances())
        for (const auto& bucket : instance->BatchUpdateBuckets())
            EXPECT_EQ(bucket->NumberOfBatchedUpdateHandlerInBucket(), 0);
    // Six ticks cover every interval used here, so a handler that had stayed in a bucket would be
    // called again. The thread still reports that it is running, although its callback is no
    // longer reached.
    Tick(6);
    EXPECT_EQ(threadCalls, 2);
    EXPECT_TRUE(thread.IsUpdateThreadRunning());
    for (auto& p : probes) EXPECT_LE(p->ticks.size(), 2u);

    // A handler may come back; the next removal pass clears every bucket left empty.
    Probe& back = NewProbe();
    service->RegisterToBatchedUpdate(&back, 3);
    Tick();
    service->UnregisterFromBatchedUpdate(&back);
    Tick();
    EXPECT_EQ(service->NumberOfInstances(), 0);
    EXPECT_TRUE(service->BatchUpdateInstances().empty());
}

// Interval 2 gives two calls in four ticks. After StopUpdate the count must stand still for just
// as long.
TEST_F(BatchedUpdateTest, ThreadRunsItsCallbackWhileStarted) {
    int calls = 0;
    BatchedUpdateThread thread([&] { ++calls; });
    EXPECT_FALSE(thread.IsUpdateThreadRunning());
    thread.StartUpdate(2);
    EXPECT_TRUE(thread.IsUpdateThreadRunning());
    Tick(4);
    EXPECT_EQ(calls, 2);
    thread.StopUpdate();
    EXPECT_FALSE(thread.IsUpdateThreadRunning());
    Tick(4);
    EXPECT_EQ(calls, 2);

    // A null callback may be started and ticked; it must not leave an error in the log.
    BatchedUpdateThread empty(nullptr);
    empty.StartUpdate(1);
    Tick();
    EXPECT_TRUE(LinesOf(engine::LogType::Error).empty());
}

// Destroying the game object takes the service with it, so the fixture's `service` pointer must
// not be used after this. StartUpdate reports one error and leaves the thread stopped.
TEST_F(BatchedUpdateTest, ThreadWithoutTheServiceRefusesToStart) {
    engine::DestroyImmediate(&service->gameObject());
    BatchedUpdateThread thread([] {});
    thread.StartUpdate(1);
    EXPECT_FALSE(thread.IsUpdateThreadRunning());
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 1u);
    thread.StopUpdate();
}

// An exception ends the whole tick: the rest of bucket 0 and the later interval-1 instance miss
// tick 1. Bucket 0 does not count as run, so it comes up again on tick 2 instead of tick 4.
TEST_F(BatchedUpdateTest, FailingHandlerEndsTheTickAndItsBucketRunsAgainNextTick) {
    Probe& failing = NewProbe();
    Probe& laterInBucket = NewProbe();
    Probe& laterInstance = NewProbe();
    service->RegisterToBatchedUpdate(&failing, 3);
    service->RegisterToBatchedUpdate(&NewProbe(), 3);
    service->RegisterToBatchedUpdate(&NewProbe(), 3);
    service->RegisterToBatchedUpdate(&laterInBucket, 3);  // bucket 0 again
    service->RegisterToBatchedUpdate(&laterInstance, 1);
    failing.onCall = [&] {
        // The probe adds its tick before it calls onCall, so a size of 1 means the first call.
        if (failing.ticks.size() == 1) throw std::runtime_error("handler broke");
    };
    Tick(2);
    EXPECT_EQ(failing.ticks, (Ticks{1, 2}));
    EXPECT_EQ(laterInBucket.ticks, (Ticks{2}));
    EXPECT_EQ(laterInstance.ticks, (Ticks{2}));
    EXPECT_EQ(LinesOf(engine::LogType::Exception), std::vector<std::string>{"OnTick of BatchUpdate: handler broke"});
}

// Interval 1 has a single bucket, so `child` joins the one being walked and first runs on tick 2.
// `grandchild` opens a new instance behind it, which the same walk still reaches, hence ticks 2
// and 4. The repeated registrations on later ticks are ignored.
TEST_F(BatchedUpdateTest, HandlerAddedDuringARunWaitsForItsBucketsNextRun) {
    Probe& parent = NewProbe();
    Probe& child = NewProbe();
    Probe& grandchild = NewProbe();
    parent.onCall = [&] { service->RegisterToBatchedUpdate(&child, 1); };
    // A new interval met during the walk is stepped in the same tick.
    child.onCall = [&] { service->RegisterToBatchedUpdate(&grandchild, 2); };
    service->RegisterToBatchedUpdate(&parent, 1);
    Tick(4);
    EXPECT_EQ(child.ticks, (Ticks{2, 3, 4}));
    EXPECT_EQ(grandchild.ticks, (Ticks{2, 4}));
}

// `doomed` is destroyed with its removal still queued, `killedMidRun` while its bucket is being
// walked and without being unregistered. Destruction alone must take both off the lists, including
// the queue, or the service would call a freed object. Only `killer` and `survivor` remain.
TEST_F(BatchedUpdateTest, DestroyedHandlerLeavesAtOnceEvenMidRun) {
    auto doomed = std::make_unique<Probe>(&startFrame);
    auto killedMidRun = std::make_unique<Probe>(&startFrame);
    Probe& killer = NewProbe();
    Probe& survivor = NewProbe();
    service->RegisterToBatchedUpdate(doomed.get(), 1);
    service->RegisterToBatchedUpdate(&killer, 1);
    service->RegisterToBatchedUpdate(killedMidRun.get(), 1);
    service->RegisterToBatchedUpdate(&survivor, 1);
    service->UnregisterFromBatchedUpdate(doomed.get());
    doomed.reset();
    killer.onCall = [&] { killedMidRun.reset(); };
    Tick(3);
    EXPECT_EQ(survivor.ticks, (Ticks{1, 2, 3}));
    EXPECT_EQ(service->BatchUpdateHandlerTracker().Count(), 2);
    EXPECT_EQ(service->PendingRemovals(), 0);
}

}  // namespace
