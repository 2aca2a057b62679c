#pragma once
#include <chrono>

namespace web {

// The data folder lives in the browser's IndexedDB: the page loads it before the game starts
// (web_page.js), and this copies the folder back after the store has written, at most every
// so often for the event store's steady writes, and at once when the page goes hidden.
class PageStorage {
public:
    // `storeWrites`: how many writes the preference store has made durable so far.
    void AfterFrame(long long storeWrites);
    void SyncNow();
    // Whether a copy is on its way; the page shows nothing of it.
    static bool syncing();

private:
    long long storeWrites_ = 0;
    std::chrono::steady_clock::time_point lastSync_ = std::chrono::steady_clock::now();
};

}  // namespace web
