// The browser build's video: the page's own <video> element plays the clip, muted, and each
// frame asked for is the element's picture at that moment. The element tells its size and
// length only once it has loaded, so both come from the file's header.
#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>

#include "engine/video/mp4_header.h"
#include "engine/video/video_decoder.h"
#include "web/web_platform.h"

namespace web {

using engine::Mp4Facts;
using engine::ReadMp4Facts;
using engine::Texture;
using engine::VideoDecoder;

namespace {

constexpr double kFramesPerSecond = 30.0;

class WebVideoDecoder : public VideoDecoder {
public:
    WebVideoDecoder(int element, Mp4Facts facts) : element_(element), facts_(facts) {}
    ~WebVideoDecoder() override {
        EM_ASM({ Module.bearVideoClose($0); }, element_);
    }

    int width() const override { return facts_.width; }
    int height() const override { return facts_.height; }
    double duration() const override { return facts_.duration; }
    double frameRate() const override { return kFramesPerSecond; }

    bool NextFrame(Texture& into, double& seconds, std::string& error) override {
        seconds = static_cast<double>(frame_) / kFramesPerSecond;
        if (seconds >= facts_.duration) return false;
        const int state = EM_ASM_INT({ return Module.bearVideoState($0); }, element_);
        if (state < 0) {
            error = "the browser cannot play this clip";
            return false;
        }
        ++frame_;
        into.width = facts_.width;
        into.height = facts_.height;
        into.rgba.resize(static_cast<size_t>(facts_.width) * facts_.height * 4);
        // Until the element has a picture the frame stays black, and the clip's clock goes on.
        if (state == 0 || !EM_ASM_INT({ return Module.bearVideoPicture($0, $1, $2, $3); }, element_, into.rgba.data(),
                                      facts_.width, facts_.height))
            std::fill(into.rgba.begin(), into.rgba.end(), 0);
        return true;
    }

private:
    int element_;
    Mp4Facts facts_;
    long long frame_ = 0;
};

}  // namespace

std::unique_ptr<VideoDecoder> OpenPageVideo(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return nullptr;
    }
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const auto facts = ReadMp4Facts(bytes);
    if (!facts) {
        error = path + " is no MP4 clip with a picture";
        return nullptr;
    }
    const int element = EM_ASM_INT({ return Module.bearVideoOpen(UTF8ToString($0)); }, path.c_str());
    if (element <= 0) {
        error = "this browser plays no MP4 video";
        return nullptr;
    }
    return std::make_unique<WebVideoDecoder>(element, *facts);
}

}  // namespace web
