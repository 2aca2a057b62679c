#pragma once
#include <string>

#include "engine/core/data_asset.h"

namespace engine {

// A sound by name; `path` is where a backend finds its samples (empty: silence of that length).
class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float seconds, std::string file = {}) : length(seconds), path(std::move(file)) {
        name = std::move(clipName);
    }
    float length = 0.f;  // seconds
    std::string path;
    int frequency = 44100;
    int channels = 2;

    // Asks the backend to have the samples ready; true when they are (or nothing needs loading).
    bool LoadAudioData();
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

}  // namespace engine
