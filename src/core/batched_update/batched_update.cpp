/*
 * Drives registered handlers from one tick through three levels: one instance per interval, its
 * buckets, and the handlers in each bucket. Registering places a handler and records its instance
 * and bucket index in the tracker; unregistering only queues a removal that shares that record. A
 * tick first applies the queued removals, then drops what they left empty, and last steps the
 * instances. Since positions are plain vector indexes, erasing a bucket or an instance must be
 * followed by shifting the records that point behind it.
 */
#include "core/batched_update/batched_update.h"

#include <algorithm>
#include <cassert>

#include "core/kept_alive_service.h"
#include "engine/core/statics.h"
#include "engine/scene/scene_manager.h"

namespace com::velmor::core {

engine::Handle<BatchedUpdate> BatchedUpdate::Instance;
ENGINE_STATIC_RESET({ com::velmor::core::BatchedUpdate::Instance = nullptr; });

void BatchedUpdate::CreateSingletonReference() {
    CreateKeptAliveService(Instance, "BatchUpdate");
}

void BatchedUpdate::OnCreate() {
    engine::SceneManager::Current().sceneUnloaded.Add(this, &BatchedUpdate::OnSceneUnloaded);
}

void BatchedUpdate::OnDestroy() {
    engine::SceneManager::Current().sceneUnloaded.Remove(this, &BatchedUpdate::OnSceneUnloaded);
}

void BatchedUpdate::RegisterToBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler, int batchInterval) {
    if (!batchUpdateHandler) return;
    // An interval of 0 or less is treated as 1, which means every tick.
    batchInterval = std::max(batchInterval, 1);
    if (_tracker.Contains(batchUpdateHandler)) return;
    int instanceIndex = HasThisInstance(batchInterval);
    if (instanceIndex < 0) {
        _instances.push_back(std::make_unique<BatchUpdateInstance>(batchInterval));
        ++_numberOfInstances;
        instanceIndex = static_cast<int>(_instances.size()) - 1;
    }
    const int bucketIndex = _instances[instanceIndex]->AddToBucket(batchUpdateHandler);
    // The record is shared, not copied, so a removal queued later still sees index shifts made
    // while it waits.
    _tracker.Add(batchUpdateHandler, std::make_shared<UpdateInfo>(UpdateInfo{instanceIndex, bucketIndex}));
}

void BatchedUpdate::UnregisterFromBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler) {
    // An unknown handler gives index -1, for which the tracker returns an empty pointer, so
    // nothing is queued.
    std::shared_ptr<UpdateInfo> info =
        GetUpdateInfoInBatchedUpdateTracker(HasTheKeyInBatchUpdateTracker(batchUpdateHandler));
    if (!info) return;
    _queueToRemove.push_back({batchUpdateHandler, std::move(info)});
}

void BatchedUpdate::OnTick() {
    // Removals come before the walk because they erase buckets and instances, which must not
    // happen while one of them is running.
    StrightRemove();
    if (_clearingDue) {
        _clearingDue = false;
        BucketClearerController();
        InstancesClearerController();
    }
    // The destructor resets the flag even when a handler throws out of the walk; left set, it
    // would make a later Forget postpone its clearing.
    struct WalkScope {
        bool& walking;
        explicit WalkScope(bool& w) : walking(w) { walking = true; }
        ~WalkScope() { walking = false; }
    } walk(_walking);
    // Instances and buckets made by handlers during the walk are reached in this same tick.
    for (int i = 0; i < _numberOfInstances && i < static_cast<int>(_instances.size()); ++i)
        _instances[i]->RequestToUpdateBatchInstance();
}

void BatchedUpdate::StrightRemove() {
    if (_queueToRemove.empty()) return;
    while (!_queueToRemove.empty()) {
        RemoveInfo removal = std::move(_queueToRemove.front());
        _queueToRemove.pop_front();
        // Read only now, after earlier removals in this loop have shifted it: if X leaves bucket 1
        // empty, Y waiting in bucket 2 finds its record already saying 1.
        const UpdateInfo& at = *removal.updateInfo;
        if (at.instanceIndex < 0 || at.instanceIndex >= static_cast<int>(_instances.size())) continue;
        // A handler queued twice is already out of its bucket at the second entry, which is
        // skipped here.
        if (!_instances[at.instanceIndex]->RemovedFromBucket(removal.batchedUpdateHandler, at.bucketIndex)) continue;
        BucketClearerController();
        InstancesClearerController();
        _tracker.Erase(removal.batchedUpdateHandler);
    }
    // Checked after the loop because, between leaving the bucket and Erase, a tracker entry names
    // a bucket without its handler.
    assert(PositionsHold());
}

bool BatchedUpdate::PositionsHold() const {
    for (const auto& entry : _tracker.Entries()) {
        const UpdateInfo& at = *entry.info;
        if (at.instanceIndex < 0 || at.instanceIndex >= static_cast<int>(_instances.size())) return false;
        const auto& buckets = _instances[at.instanceIndex]->BatchUpdateBuckets();
        if (at.bucketIndex < 0 || at.bucketIndex >= static_cast<int>(buckets.size())) return false;
        if (!buckets[at.bucketIndex]->HashSetForIBatchHandler().Contains(entry.handler)) return false;
    }
    return true;
}

void BatchedUpdate::BucketClearerController() {
    for (int i = 0; i < _numberOfInstances && i < static_cast<int>(_instances.size()); ++i) {
        BatchUpdateInstance& instance = *_instances[i];
        // Empty buckets are collected first, since removing one changes the vector being iterated.
        std::vector<const BatchUpdateBucket*> freeBuckets;
        for (const auto& bucket : instance.BatchUpdateBuckets())
            if (bucket->NumberOfBatchedUpdateHandlerInBucket() == 0) freeBuckets.push_back(bucket.get());
        for (const BatchUpdateBucket* bucket : freeBuckets) {
            // The position is looked up at each removal. With buckets 0 to 4 and 1 and 3 empty,
            // the removals report 1 and then 2, and records for bucket 4 go to 3 and then 2.
            const int removedAt = instance.TryRemovingFreeBucket(bucket);
            if (removedAt >= 0) ShiftBucketIndexForRemoving(i, removedAt);
        }
    }
}

void BatchedUpdate::InstancesClearerController() {
    _numberOfInstances = static_cast<int>(_instances.size());
    for (int r = 0; r < static_cast<int>(_instances.size());) {
        if (_instances[r]->NumberOfActiveBucket() > 0) {
            ++r;
            continue;
        }
        // The next instance slides into place r, so r does not advance after an erase.
        _instances.erase(_instances.begin() + r);
        --_numberOfInstances;
        ShiftInstanceIndexForRemoving(r);
    }
    _instances.shrink_to_fit();
}

void BatchedUpdate::ShiftBucketIndexForRemoving(int instanceIndex, int removedBucketIndex) {
    for (const auto& entry : _tracker.Entries())
        if (entry.info->instanceIndex == instanceIndex && entry.info->bucketIndex > removedBucketIndex)
            --entry.info->bucketIndex;
}

void BatchedUpdate::ShiftInstanceIndexForRemoving(int removingIndex) {
    for (const auto& entry : _tracker.Entries())
        if (entry.info->instanceIndex > removingIndex) --entry.info->instanceIndex;
}

int BatchedUpdate::HasThisInstance(int interval) const {
    for (int i = 0; i < static_cast<int>(_instances.size()); ++i)
        if (_instances[i]->Interval() == interval) return i;
    return -1;
}

int BatchedUpdate::HasTheKeyInBatchUpdateTracker(const IBatchedUpdateHandler* handler) const {
    return _tracker.IndexOf(handler);
}

std::shared_ptr<UpdateInfo> BatchedUpdate::GetUpdateInfoInBatchedUpdateTracker(int index) const {
    return _tracker.InfoAt(index);
}

void BatchedUpdate::OnSceneUnloaded(engine::SceneInfo) {
    _tracker.Clear();
    for (auto& instance : _instances) instance->Clear();
    // Every handler is gone, so no pending removal has anything left to do; keeping them
    // would let one remove a handler that registers again before the next tick.
    _queueToRemove.clear();
    // Invoked last, so that a listener registering its handler again finds the tracker empty and
    // its new entry is not wiped.
    actionOnHandlersDropped.Invoke();
}

void BatchedUpdate::Forget(IBatchedUpdateHandler* handler) {
    // The queue holds plain pointers, so an entry left behind would outlive the handler it names.
    std::erase_if(_queueToRemove, [&](const RemoveInfo& r) { return r.batchedUpdateHandler == handler; });
    std::shared_ptr<UpdateInfo> info = _tracker.InfoAt(_tracker.IndexOf(handler));
    if (!info) return;
    if (info->instanceIndex >= 0 && info->instanceIndex < static_cast<int>(_instances.size()))
        _instances[info->instanceIndex]->RemovedFromBucket(handler, info->bucketIndex);
    _tracker.Erase(handler);
    // During a walk the bucket being emptied may be the one running, so erasing it waits for the
    // next tick.
    if (_walking) {
        _clearingDue = true;
        return;
    }
    BucketClearerController();
    InstancesClearerController();
    assert(PositionsHold());
}

IBatchedUpdateHandler::~IBatchedUpdateHandler() {
    if (BatchedUpdate* service = BatchedUpdate::Instance.get()) service->Forget(this);
}

}  // namespace com::velmor::core
