#pragma once

namespace engine {

// How the front end presents frames: 0 sync intervals lets the frame rate target alone pace them.
struct QualitySettings {
    static int vSyncCount();
    static void SetVSyncCount(int intervals);  // negative counts as 0
};

}  // namespace engine
