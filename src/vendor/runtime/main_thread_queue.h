#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/engine_service.h"

namespace vendor {

// Where the stand-ins' callbacks wait until they are due: run on the main thread at the start
// of a frame, in order of posting, on the engine's real clock (a vendor does not pause with the
// game). Any thread may post.
class MainThreadQueue : public engine::EngineService {
public:
    static MainThreadQueue& Current();

    void Post(std::function<void()> callback, double afterSeconds = 0.0);
    size_t pending() const;
    void BeginFrame() override;

private:
    struct Entry {
        double due = 0.0;
        std::function<void()> callback;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace vendor
