#include "core/batched_update/batch_update_instance.h"

#include <algorithm>

namespace com::velmor::core {

int BatchUpdateInstance::AddToBucket(IBatchedUpdateHandler* handler) {
    int b = _currentBucketIndex;
    if (b >= NumberOfActiveBucket()) {
        // After buckets were removed the cursor can point past the list: the new bucket takes
        // the next free position and the cursor goes on from there.
        b = NumberOfActiveBucket();
        _buckets.push_back(std::make_unique<BatchUpdateBucket>(b, _interval));
    }
    _buckets[b]->AddToBucket(handler);
    _currentBucketIndex = b + 1 < _interval ? b + 1 : 0;
    return b;
}

bool BatchUpdateInstance::RemovedFromBucket(IBatchedUpdateHandler* handler, int bucketIndex) {
    if (bucketIndex < 0 || bucketIndex >= NumberOfActiveBucket()) return false;
    return _buckets[bucketIndex]->Remove(handler);
}

int BatchUpdateInstance::TryRemovingFreeBucket(const BatchUpdateBucket* bucket) {
    auto it = std::find_if(_buckets.begin(), _buckets.end(), [&](const auto& b) { return b.get() == bucket; });
    if (it == _buckets.end()) return -1;
    const int position = static_cast<int>(it - _buckets.begin());
    _buckets.erase(it);
    _buckets.shrink_to_fit();
    return position;
}

void BatchUpdateInstance::RequestToUpdateBatchInstance() {
    for (int i = 0; i < NumberOfActiveBucket(); ++i) _buckets[i]->RequestToUpdateBatchBucket();
}

void BatchUpdateInstance::Clear() {
    for (auto& bucket : _buckets) bucket->Clear();
}

}  // namespace com::velmor::core
