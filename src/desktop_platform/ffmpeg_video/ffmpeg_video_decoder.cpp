/*
 * Opens a clip, picks its best video stream and hands out its pictures one by one as RGBA with
 * their times in seconds. Open must succeed before NextFrame is called, since it fills the
 * contexts, stream number, sizes and time base that the rest relies on. NextFrame pulls a decoded
 * picture through ReceiveFrame, works out its time, and has Convert write the pixels into the
 * caller's texture. One frame and one packet are reused for the whole clip.
 */
#include "desktop_platform/ffmpeg_video/ffmpeg_video_decoder.h"

#include <cstdio>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace desktop_platform {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// The library's own console chatter would add lines beside the one error the engine reports.
void QuietLibraryLog() {
    // The log level is global to the library, so setting it once serves all decoders.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

// Each of these calls accepts null, so this also cleans up after an Open that stopped at any step.
FfmpegVideoDecoder::~FfmpegVideoDecoder() {
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool FfmpegVideoDecoder::Open(const std::string& path, std::string& error) {
    QuietLibraryLog();
    if (int rc = avformat_open_input(&format_, path.c_str(), nullptr, nullptr); rc < 0) {
        error = AvError(rc);
        return false;
    }
    if (int rc = avformat_find_stream_info(format_, nullptr); rc < 0) {
        error = "no stream information (" + AvError(rc) + ")";
        return false;
    }
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) {
        error = "no decodable video stream";
        return false;
    }
    AVStream* stream = format_->streams[stream_];
    codec_ = avcodec_alloc_context3(codec);
    if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0) {
        error = "cannot set up the video decoder";
        return false;
    }
    if (int rc = avcodec_open2(codec_, codec, nullptr); rc < 0) {
        error = "cannot open the video decoder (" + AvError(rc) + ")";
        return false;
    }
    width_ = codec_->width;
    height_ = codec_->height;
    if (width_ <= 0 || height_ <= 0) {
        error = "the video has no picture size";
        return false;
    }
    timeBase_ = av_q2d(stream->time_base);
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    // Stream lengths count in the stream's time base: 128000 ticks of 1/12800 s are 10 s. The
    // container's length, in AV_TIME_BASE units, is the fallback; with neither, duration_ stays 0
    // and NextFrame skips its cut-off check.
    if (stream->duration > 0) duration_ = stream->duration * timeBase_;
    else if (format_->duration > 0) duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) {
        error = "out of memory";
        return false;
    }
    return true;
}

int FfmpegVideoDecoder::ReceiveFrame(std::string& error) {
    for (;;) {
        // Ask for a picture before feeding more: one packet may yield several or none, and EAGAIN
        // means the decoder needs input.
        const int rc = avcodec_receive_frame(codec_, frame_);
        if (rc >= 0) return 1;
        if (rc == AVERROR_EOF) return 0;
        if (rc != AVERROR(EAGAIN)) {
            error = "decoding failed (" + AvError(rc) + ")";
            return -1;
        }
        if (flushing_) return 0;
        const int read = av_read_frame(format_, packet_);
        if (read == AVERROR_EOF) {
            flushing_ = true;
            // A null packet starts draining: the decoder gives out the pictures it still holds
            // back for reordering, then answers AVERROR_EOF.
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (read < 0) {
            error = "reading failed (" + AvError(read) + ")";
            return -1;
        }
        int sent = 0;
        // Packets of other streams, such as sound, are read and dropped.
        if (packet_->stream_index == stream_) sent = avcodec_send_packet(codec_, packet_);
        // Released before the result is checked, so the error return leaks nothing.
        av_packet_unref(packet_);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            error = "decoding failed (" + AvError(sent) + ")";
            return -1;
        }
    }
}

void FfmpegVideoDecoder::Convert(engine::Texture& into) {
    // The context is rebuilt only when the frame's size or pixel format changes; the output keeps
    // the size found by Open.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format),
                                   width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    into.width = width_;
    into.height = height_;
    // Rows are packed without padding: 640x480 takes 2560 bytes a row, 1228800 in all. The cast
    // comes first so the product is not computed in int.
    into.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    if (scaler_) {
        std::uint8_t* planes[4] = {into.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width_ * 4, 0, 0, 0};
        sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    }
    ++into.version;
}

bool FfmpegVideoDecoder::NextFrame(engine::Texture& into, double& seconds, std::string& error) {
    // The end and errors are final: later calls return false and leave `error` alone.
    if (finished_) return false;
    const int got = ReceiveFrame(error);
    if (got <= 0) {
        finished_ = true;
        // A cut-off file often reads as a clean end: the stated length tells it apart.
        const double framePeriod = frameRate_ > 0.0 ? 1.0 / frameRate_ : 0.0;
        // At 25 frames a second and a stated 10 s, the last frame normally starts at 9.96 s. The
        // error is set only when it started before 9.90 s, which leaves room for rounding;
        // otherwise `error` stays untouched.
        if (got == 0 && duration_ > 0.0 && lastSeconds_ + 1.5 * framePeriod < duration_ - framePeriod)
            error = "the file ends after " + std::to_string(framesRead_) + " frames, before its stated " +
                    Seconds(duration_);
        return false;
    }
    const std::int64_t pts = frame_->best_effort_timestamp;
    // Times are counted from the stream's own start: with a start of 1.40 s, a frame stamped 1.44
    // s is given as 0.04 s.
    const double start = format_->streams[stream_]->start_time != AV_NOPTS_VALUE
                             ? format_->streams[stream_]->start_time * timeBase_
                             : 0.0;
    // Without timestamps the frames are spaced by the frame rate.
    seconds = pts != AV_NOPTS_VALUE ? pts * timeBase_ - start
                                    : (frameRate_ > 0.0 ? framesRead_ / frameRate_ : 0.0);
    // Counted after the time is worked out, so the first frame without a timestamp falls at 0.
    ++framesRead_;
    lastSeconds_ = seconds;
    Convert(into);
    av_frame_unref(frame_);
    return true;
}

}  // namespace desktop_platform
