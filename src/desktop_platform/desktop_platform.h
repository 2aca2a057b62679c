#pragma once
#include <string>

#include "engine/platform/platform.h"

namespace desktop_platform {

struct DesktopPlatformSettings {
    // The video decoder module; empty: the one beside the running program.
    std::string videoModulePath;
};

// The desktop's platform: HTTP through libcurl loaded at the first request, video through the
// FFmpeg module loaded on the first clip, stack traces named from the debug information (libdw,
// loaded at the first trace named), links opened by the desktop's handler, reachability from the
// network interfaces.
engine::Platform DesktopPlatform(const DesktopPlatformSettings& settings = {});

}  // namespace desktop_platform
