#include "desktop_platform/desktop_platform.h"

#include <memory>

#include "desktop_platform/curl_http_client.h"
#include "desktop_platform/debug_info_symbolizer.h"
#include "desktop_platform/desktop_link_handler.h"
#include "desktop_platform/network_interfaces.h"
#include "desktop_platform/video_module.h"

namespace desktop_platform {

engine::Platform DesktopPlatform(const DesktopPlatformSettings& settings) {
    auto video = std::make_shared<VideoModule>(settings.videoModulePath.empty() ? VideoModule::PathBesideProgram()
                                                                                : settings.videoModulePath);
    engine::Platform platform;
    platform.makeHttpClient = MakeCurlHttpClient;
    platform.openVideo = [video](const std::string& path, std::string& error) { return video->Open(path, error); };
    platform.describeCodeAddress = DescribeFromDebugInfo;
    platform.openUrl = LaunchWithDesktopHandler;
    platform.networkReachability = NetworkInterfaces::Probe;
    return platform;
}

}  // namespace desktop_platform
