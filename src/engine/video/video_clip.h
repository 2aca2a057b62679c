/*
 * Describes a clip by name, length and optional file; without a path, a player just runs its clock
 * for that length.
 */
#pragma once
#include <string>

#include "engine/core/data_asset.h"

namespace engine {

class VideoClip : public DataAsset {
public:
    VideoClip() = default;
    VideoClip(std::string clipName, double seconds, std::string file = {}) : length(seconds), path(std::move(file)) {
        name = std::move(clipName);
    }
    double length = 0.0;  // seconds
    std::string path;
    // Filled in by VideoPlayer when it opens the file.
    int width = 0, height = 0;
};

}  // namespace engine
