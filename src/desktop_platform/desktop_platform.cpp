#include "desktop_platform/desktop_platform.h"

#include <chrono>
#include <memory>
#include <mutex>

#include "desktop_platform/curl_http_client.h"
#include "desktop_platform/debug_info_symbolizer.h"
#include "desktop_platform/desktop_link_handler.h"
#include "desktop_platform/network_interfaces.h"
#include "desktop_platform/video_module.h"

namespace desktop_platform {

namespace {

// The system's answer is kept half a real second: a poll once a second of game time reads it
// afresh at play speed, while a headless run far faster than real time does not ask the kernel
// hundreds of times a second.
class KeptProbe {
public:
    engine::NetworkReachability Read() {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        if (!read_ || now - readAt_ >= kKept) {
            answer_ = NetworkInterfaces::Probe();
            readAt_ = now;
            read_ = true;
        }
        return answer_;
    }

private:
    static constexpr std::chrono::milliseconds kKept{500};
    std::mutex mutex_;
    bool read_ = false;
    engine::NetworkReachability answer_{};
    std::chrono::steady_clock::time_point readAt_;
};

}  // namespace

engine::Platform DesktopPlatform(const DesktopPlatformSettings& settings) {
    auto video = std::make_shared<VideoModule>(settings.videoModulePath.empty() ? VideoModule::PathBesideProgram()
                                                                                : settings.videoModulePath);
    engine::Platform platform;
    platform.makeHttpClient = [] { return MakeCurlHttpClient(); };
    platform.openVideo = [video](const std::string& path, std::string& error) { return video->Open(path, error); };
    platform.describeCodeAddress = DescribeFromDebugInfo;
    platform.openUrl = LaunchWithDesktopHandler;
    platform.networkReachability = [probe = std::make_shared<KeptProbe>()] { return probe->Read(); };
    return platform;
}

}  // namespace desktop_platform
