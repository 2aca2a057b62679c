#include "engine/app/application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/app/url_opener.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {
constexpr const char* kDataFolderName = "bear-rescue";

RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG rules say.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kDataFolderName;
    const char* home = std::getenv("HOME");
    std::string base;
    if (home && home[0] == '/') base = home;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = pw->pw_dir;
    else base = "/tmp";
    return base + "/.local/share/" + kDataFolderName;
}

struct AppFacts {
    std::string version = "1.0";
    std::string identifier = "com.velmor.bearrescue";
    RuntimePlatform platform = BuildPlatform();
    std::optional<std::string> dataPath;
    std::optional<NetworkReachability> reachability;
    Application::UrlHandler handler;
};
AppFacts facts;
}  // namespace

ENGINE_STATIC_RESET({ facts = AppFacts{}; });

std::string Application::version() { return facts.version; }
std::string Application::identifier() { return facts.identifier; }
std::string Application::productName() { return "Bear Rescue"; }
RuntimePlatform Application::platform() { return facts.platform; }
bool Application::isMobilePlatform() {
    return facts.platform == RuntimePlatform::Android || facts.platform == RuntimePlatform::IPhonePlayer;
}
void Application::SetVersion(std::string v) { facts.version = std::move(v); }
void Application::SetIdentifier(std::string id) { facts.identifier = std::move(id); }
void Application::SetPlatform(RuntimePlatform p) { facts.platform = p; }

std::string Application::persistentDataPath() {
    if (!facts.dataPath) {
        facts.dataPath = DefaultDataPath();
        std::error_code ec;
        std::filesystem::create_directories(*facts.dataPath, ec);
        if (ec) Log::Error("Cannot create the data folder " + *facts.dataPath + ": " + ec.message());
    }
    return *facts.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { facts.dataPath = std::move(path); }

NetworkReachability Application::internetReachability() {
    if (facts.reachability) return *facts.reachability;
    const auto installed = InstalledPlatform();
    return installed->networkReachability ? installed->networkReachability() : NetworkReachability::NotReachable;
}
void Application::SetInternetReachability(NetworkReachability r) { facts.reachability = r; }
void Application::ClearInternetReachabilityOverride() { facts.reachability.reset(); }

bool Application::OpenURL(std::string_view url) {
    std::string reason;
    if (!UrlOpener::IsAllowed(url, reason)) {
        Log::Warning("OpenURL refused (" + reason + "): " + std::string(url.substr(0, 200)));
        return false;
    }
    const std::string link(url);
    const auto installed = InstalledPlatform();
    if (!facts.handler && !installed->openUrl) {
        Log::Warning("OpenURL: no link handler is available (this program installed none) for " + link);
        return false;
    }
    const bool ok = facts.handler ? facts.handler(link) : installed->openUrl(link);
    if (!ok) Log::Warning("OpenURL could not start a link handler for " + link);
    return ok;
}

void Application::SetUrlHandler(UrlHandler handler) { facts.handler = std::move(handler); }

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

}  // namespace engine
