#pragma once
#include <functional>

#include "core/batched_update/i_batched_update_handler.h"

namespace com::velmor::core {

// A plain callback run by the batched update every N ticks, on the main thread.
class BatchedUpdateThread : public IBatchedUpdateHandler {
public:
    explicit BatchedUpdateThread(std::function<void()> update) : Update(std::move(update)) {}

    // True between StartUpdate and StopUpdate, also when a scene unload has ended the calls.
    bool IsUpdateThreadRunning() const { return _isUpdateThreadRunning; }
    void StartUpdate(int batchInterval);
    void StopUpdate();
    void OnBatchedUpdate() override;

    std::function<void()> Update;

private:
    bool _isUpdateThreadRunning = false;
};

}  // namespace com::velmor::core
