#pragma once

namespace com::velmor::core {

// Something the batched update calls every N ticks. Handlers are told apart by identity, so
// they cannot be copied; one that is destroyed while registered is dropped from the service at
// once instead of being called after it is gone.
class IBatchedUpdateHandler {
public:
    IBatchedUpdateHandler() = default;
    IBatchedUpdateHandler(const IBatchedUpdateHandler&) = delete;
    IBatchedUpdateHandler& operator=(const IBatchedUpdateHandler&) = delete;
    virtual ~IBatchedUpdateHandler();

    virtual void OnBatchedUpdate() = 0;
};

}  // namespace com::velmor::core
