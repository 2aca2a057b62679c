#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "core/batched_update/batch_handler_tracker.h"
#include "core/batched_update/batch_update_instance.h"
#include "core/batched_update/i_batched_update_handler.h"
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace com::velmor::core {

// Calls registered handlers from one central tick, each every N ticks, spreading the handlers
// of one interval over up to N buckets so that many of them cost about 1/N per tick. Removals
// wait until the start of the next tick so that no bucket changes while it runs.
class BatchedUpdate : public engine::Component {
public:
    using BatchUpdateInstance = core::BatchUpdateInstance;
    using UpdateInfo = core::UpdateInfo;
    struct RemoveInfo {
        IBatchedUpdateHandler* batchedUpdateHandler;
        std::shared_ptr<UpdateInfo> updateInfo;
    };

    static constexpr int kTickPriority = -100000;
    static engine::Handle<BatchedUpdate> Instance;
    // The process-wide service, kept across scene loads; does nothing when it exists already.
    static void CreateSingletonReference();

    // A handler already registered keeps its place, whatever interval is asked for now.
    void RegisterToBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler, int batchInterval);
    // Takes effect at the start of the next tick.
    void UnregisterFromBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler);

    int NumberOfInstances() const { return _numberOfInstances; }
    const BatchHandlerTracker& BatchUpdateHandlerTracker() const { return _tracker; }
    const std::vector<std::unique_ptr<BatchUpdateInstance>>& BatchUpdateInstances() const { return _instances; }
    int PendingRemovals() const { return static_cast<int>(_queueToRemove.size()); }

    // Invoked after a scene unload has dropped every handler, for owners that want theirs back.
    engine::ActionList<> actionOnHandlersDropped;

    int TickPriority() const override { return kTickPriority; }
    void OnCreate() override;
    void OnDestroy() override;
    void OnTick() override;

private:
    friend class IBatchedUpdateHandler;
    // A handler being destroyed leaves at once: nothing may call it afterwards.
    void Forget(IBatchedUpdateHandler* handler);

    // Every tracker entry names the bucket that holds its handler (checked in debug builds).
    bool PositionsHold() const;
    void StrightRemove();
    void BucketClearerController();
    void InstancesClearerController();
    void ShiftBucketIndexForRemoving(int instanceIndex, int removedBucketIndex);
    void ShiftInstanceIndexForRemoving(int removingIndex);
    int HasThisInstance(int interval) const;
    int HasTheKeyInBatchUpdateTracker(const IBatchedUpdateHandler* handler) const;
    std::shared_ptr<UpdateInfo> GetUpdateInfoInBatchedUpdateTracker(int index) const;
    void OnSceneUnloaded(engine::SceneInfo scene);

    int _numberOfInstances = 0;
    BatchHandlerTracker _tracker;
    std::vector<std::unique_ptr<BatchUpdateInstance>> _instances;
    std::deque<RemoveInfo> _queueToRemove;
    bool _walking = false;
    bool _clearingDue = false;  // handlers left mid-walk; empty buckets go at the next tick
};

}  // namespace com::velmor::core
