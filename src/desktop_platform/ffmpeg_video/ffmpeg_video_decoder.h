#pragma once
#include <string>

#include "engine/video/video_decoder.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace desktop_platform {

// Built into the video module only, so that a program loads FFmpeg when its first clip plays.
// Decodes with libavformat and libavcodec, converting each frame to RGBA with libswscale.
class FfmpegVideoDecoder : public engine::VideoDecoder {
public:
    FfmpegVideoDecoder() = default;
    ~FfmpegVideoDecoder() override;
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    bool Open(const std::string& path, std::string& error);

    int width() const override { return width_; }
    int height() const override { return height_; }
    double duration() const override { return duration_; }
    double frameRate() const override { return frameRate_; }
    bool NextFrame(engine::Texture& into, double& seconds, std::string& error) override;

private:
    // 1: a frame is in frame_, 0: no more frames, -1: error.
    int ReceiveFrame(std::string& error);
    void Convert(engine::Texture& into);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    int width_ = 0, height_ = 0;
    double duration_ = 0.0, frameRate_ = 0.0, timeBase_ = 0.0;
    bool flushing_ = false;
    bool finished_ = false;
    long long framesRead_ = 0;
    double lastSeconds_ = 0.0;
};

}  // namespace desktop_platform
