#include "engine/platform/platform.h"

#include <mutex>

namespace engine {
namespace {

// Read from the uploader's and symbolizer's threads, replaced between test sessions: a copy is
// handed out under the lock, so a caller keeps a whole platform while another is installed.
std::mutex installMutex;

std::shared_ptr<const Platform>& Installed() {
    static std::shared_ptr<const Platform> installed = std::make_shared<const Platform>();
    return installed;
}

}  // namespace

void InstallPlatform(Platform platform) {
    auto fresh = std::make_shared<const Platform>(std::move(platform));
    std::lock_guard lock(installMutex);
    Installed() = std::move(fresh);
}

std::shared_ptr<const Platform> InstalledPlatform() {
    std::lock_guard lock(installMutex);
    return Installed();
}

}  // namespace engine
