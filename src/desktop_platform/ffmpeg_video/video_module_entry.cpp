/*
 * Exports the module's one entry point, which gives the loading program a version number and a
 * function that opens clips with a new FFmpeg decoder each.
 */
#include "desktop_platform/video_module_entry.h"

#include "desktop_platform/ffmpeg_video/ffmpeg_video_decoder.h"

namespace {

std::unique_ptr<engine::VideoDecoder> OpenWithFfmpeg(const std::string& path, std::string& error) {
    auto decoder = std::make_unique<desktop_platform::FfmpegVideoDecoder>();
    if (!decoder->Open(path, error)) return nullptr;
    return decoder;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const desktop_platform::VideoModuleEntry* bear_video_module_entry() {
    // Static, so the pointer stays valid after the return.
    static const desktop_platform::VideoModuleEntry entry{desktop_platform::kVideoModuleVersion, OpenWithFfmpeg};
    return &entry;
}
