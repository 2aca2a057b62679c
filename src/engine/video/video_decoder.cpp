/*
 * Forwards the request to the installed platform's decoder factory and makes sure a null result
 * comes with a message, keeping the platform's own when it gave one.
 */
#include "engine/video/video_decoder.h"

#include "engine/platform/platform.h"

namespace engine {

std::unique_ptr<VideoDecoder> OpenVideoDecoder(const std::string& path, std::string& error) {
    const auto platform = InstalledPlatform();
    if (!platform->openVideo) {
        error = "no video decoder is available: this program installed none";
        return nullptr;
    }
    auto decoder = platform->openVideo(path, error);
    if (!decoder && error.empty()) error = "the video decoder could not open the file";
    return decoder;
}

}  // namespace engine
