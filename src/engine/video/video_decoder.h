#pragma once
#include <memory>
#include <string>

#include "engine/visual/texture.h"

namespace engine {

// Reads the frames of one video file in order. One implementation per platform, installed with
// it (engine/platform/platform.h); the engine asks for a decoder through OpenVideoDecoder.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Seconds, as the file states it (0 when it does not).
    virtual double duration() const = 0;
    virtual double frameRate() const = 0;
    // Decodes the next frame into `into` (resized to the video) and sets `seconds` to its
    // presentation time. False at the end of the stream; with `error` set when the file is bad.
    virtual bool NextFrame(Texture& into, double& seconds, std::string& error) = 0;
};

// Null with `error` set when the file cannot be opened or holds no decodable video, or when the
// installed platform plays no video.
std::unique_ptr<VideoDecoder> OpenVideoDecoder(const std::string& path, std::string& error);

}  // namespace engine
