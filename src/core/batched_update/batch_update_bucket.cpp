#include "core/batched_update/batch_update_bucket.h"

namespace com::velmor::core {

void BatchUpdateBucket::RequestToUpdateBatchBucket() {
    if (--_remainingIntervalToUpdate > 0) return;
    // A failing handler leaves the countdown spent, so the bucket runs again on the next tick.
    _handlers.RunAll();
    _remainingIntervalToUpdate = _interval;
}

}  // namespace com::velmor::core
