#pragma once
#include <memory>
#include <string>

#include "desktop_platform/shared_library.h"
#include "desktop_platform/video_module_entry.h"
#include "engine/video/video_decoder.h"

namespace desktop_platform {

// The video decoder as a module loaded on the first clip, so a program that shows none never
// loads FFmpeg's libraries. A missing or broken module is tried once; every clip then fails
// with the same reason.
class VideoModule : public SharedLibrary {
public:
    explicit VideoModule(std::string path) : SharedLibrary("the video decoder module", std::move(path)) {}

    // The module beside the running program.
    static std::string PathBesideProgram();

    // Null with `error` set when the module cannot be loaded or the file cannot be played.
    std::unique_ptr<engine::VideoDecoder> Open(const std::string& clip, std::string& error);
    const std::string& path() const { return file(); }

private:
    std::string Bind() override;

    const VideoModuleEntry* entry_ = nullptr;
};

}  // namespace desktop_platform
