#pragma once
#include <memory>
#include <vector>

#include "core/batched_update/batch_update_bucket.h"

namespace com::velmor::core {

// All handlers that share one interval, spread round robin over up to `Interval` buckets.
class BatchUpdateInstance {
public:
    using BatchUpdateBucket = core::BatchUpdateBucket;

    explicit BatchUpdateInstance(int interval) : _interval(interval) {}

    int Interval() const { return _interval; }
    int NumberOfActiveBucket() const { return static_cast<int>(_buckets.size()); }
    const std::vector<std::unique_ptr<BatchUpdateBucket>>& BatchUpdateBuckets() const { return _buckets; }
    int CurrentBucketIndex() const { return _currentBucketIndex; }

    // Returns the bucket the handler went to.
    int AddToBucket(IBatchedUpdateHandler* handler);
    bool RemovedFromBucket(IBatchedUpdateHandler* handler, int bucketIndex);
    // The bucket's position before it was removed, or -1 when it is not in this instance.
    int TryRemovingFreeBucket(const BatchUpdateBucket* bucket);
    // Steps every bucket, those added while stepping included.
    void RequestToUpdateBatchInstance();
    void Clear();

private:
    int _interval;
    std::vector<std::unique_ptr<BatchUpdateBucket>> _buckets;
    int _currentBucketIndex = 0;
};

}  // namespace com::velmor::core
