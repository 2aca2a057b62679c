// The browser build opens no video files itself: the demo clip's screen shows without its
// picture and closes as it would at the clip's end.
#include "engine/video/video_decoder.h"

namespace engine {

std::unique_ptr<VideoDecoder> OpenVideoDecoder(const std::string& path, std::string& error) {
    error = "the browser build decodes no video (" + path + ")";
    return nullptr;
}

}  // namespace engine
