#pragma once
#include "core/batched_update/batch_handler_set.h"

namespace com::velmor::core {

// One slice of the handlers of an interval; runs once every `interval` ticks.
class BatchUpdateBucket {
public:
    // The countdown starts at `currentInterval`, so buckets made one after another run on
    // different ticks.
    BatchUpdateBucket(int currentInterval, int interval)
        : _remainingIntervalToUpdate(currentInterval), _interval(interval) {}

    bool AddToBucket(IBatchedUpdateHandler* handler) { return _handlers.Add(handler); }
    bool Remove(IBatchedUpdateHandler* handler) { return _handlers.Remove(handler); }
    void RequestToUpdateBatchBucket();
    void Clear() { _handlers.Clear(); }

    // Always the size of the set, also after a scene unload empties it, so an emptied bucket
    // is removed like any other.
    int NumberOfBatchedUpdateHandlerInBucket() const { return _handlers.Count(); }
    const BatchHandlerSet& HashSetForIBatchHandler() const { return _handlers; }
    int RemainingIntervalToUpdate() const { return _remainingIntervalToUpdate; }

private:
    BatchHandlerSet _handlers;
    int _remainingIntervalToUpdate;
    int _interval;
};

}  // namespace com::velmor::core
