// Linked into the test programs that exercise the desktop's real HTTP, video and symbolizer:
// the platform the game installs, with the video module where the build puts it.
#include "desktop_platform/desktop_platform.h"
#include "engine/platform/platform.h"

namespace {

const bool installed = [] {
    engine::InstallPlatform(desktop_platform::DesktopPlatform({BEAR_VIDEO_MODULE}));
    return true;
}();

}  // namespace
