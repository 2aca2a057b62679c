#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "desktop_platform/video_module_entry.h"
#include "engine/video/video_decoder.h"

namespace desktop_platform {

// The video decoder as a module loaded on the first clip, so a program that shows none never
// loads FFmpeg's libraries. A missing or broken module is tried once; every clip then fails
// with the same reason. Once loaded it stays for the process, as its decoders' code lives there.
class VideoModule {
public:
    explicit VideoModule(std::string path) : path_(std::move(path)) {}
    VideoModule(const VideoModule&) = delete;
    VideoModule& operator=(const VideoModule&) = delete;

    // The module beside the running program.
    static std::string PathBesideProgram();

    // Null with `error` set when the module cannot be loaded or the file cannot be played.
    std::unique_ptr<engine::VideoDecoder> Open(const std::string& clip, std::string& error);
    const std::string& path() const { return path_; }

private:
    const VideoModuleEntry* Load();

    const std::string path_;
    std::once_flag loaded_;
    const VideoModuleEntry* entry_ = nullptr;
    std::string loadError_;
};

}  // namespace desktop_platform
