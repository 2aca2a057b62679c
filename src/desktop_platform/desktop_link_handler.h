#pragma once
#include <string>

namespace desktop_platform {

// Starts the desktop's link handler (xdg-open) with the link as its single argument, with no
// shell in between; true when it could be started. The engine has checked the link first.
bool LaunchWithDesktopHandler(const std::string& url);

}  // namespace desktop_platform
