#pragma once
#include <memory>
#include <string>

#include "engine/video/video_decoder.h"

namespace desktop_platform {

// What the video module hands the program that loads it. The module is built from the same
// sources, but a stale or foreign file may sit in its place: the version is checked before
// anything else is touched.
struct VideoModuleEntry {
    int version;
    // Null with `error` set when the file cannot be played.
    std::unique_ptr<engine::VideoDecoder> (*open)(const std::string& path, std::string& error);
};

inline constexpr int kVideoModuleVersion = 1;
inline constexpr const char* kVideoModuleEntrySymbol = "bear_video_module_entry";
// Beside the program that loads it.
inline constexpr const char* kVideoModuleFileName = "bear-rescue-video-ffmpeg.so";

}  // namespace desktop_platform

// The one symbol the module exports.
extern "C" const desktop_platform::VideoModuleEntry* bear_video_module_entry();
