/*
 * Runs a stored callback through the batched update service: starting registers this object as a
 * handler, stopping queues its removal, and OnBatchedUpdate passes the service's calls on to the
 * callback.
 */
#include "core/batched_update/batched_update_thread.h"

#include "core/batched_update/batched_update.h"
#include "engine/log/log.h"

namespace com::velmor::core {

void BatchedUpdateThread::StartUpdate(int batchInterval) {
    BatchedUpdate* service = BatchedUpdate::Instance.get();
    if (!service) {
        engine::Log::Error("BatchedUpdateThread can't start: the BatchedUpdate service has not been created");
        return;
    }
    service->RegisterToBatchedUpdate(this, batchInterval);
    _isUpdateThreadRunning = true;
}

void BatchedUpdateThread::StopUpdate() {
    _isUpdateThreadRunning = false;
    if (BatchedUpdate* service = BatchedUpdate::Instance.get()) service->UnregisterFromBatchedUpdate(this);
}

void BatchedUpdateThread::OnBatchedUpdate() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (Update) Update();
}

}  // namespace com::velmor::core
