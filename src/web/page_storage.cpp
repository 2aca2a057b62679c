#include "web/page_storage.h"

#include <emscripten/emscripten.h>

namespace web {

namespace {
// The event store writes with every analytics call; its copy can wait this long.
constexpr std::chrono::seconds kSteadySyncEvery{5};
}  // namespace

void PageStorage::AfterFrame(long long storeWrites) {
    const auto now = std::chrono::steady_clock::now();
    if (storeWrites != storeWrites_ || now - lastSync_ >= kSteadySyncEvery) {
        storeWrites_ = storeWrites;
        SyncNow();
    }
}

void PageStorage::SyncNow() {
    lastSync_ = std::chrono::steady_clock::now();
    // One copy at a time; one asked for meanwhile runs when it ends, so the last write lands.
    EM_ASM({
        if (!Module.bearPersist) return;
        Module.bearPersist();
    });
}

bool PageStorage::syncing() { return EM_ASM_INT({ return Module.bearSyncing ? 1 : 0; }) != 0; }

}  // namespace web
