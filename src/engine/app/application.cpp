/*
 * Answers the game's questions about the application and its surroundings: version, platform, data
 * folder, network state, opening links and quitting. The answers live in one shared record,
 * `facts`, which starts with defaults and which the setters overwrite. The data folder and the
 * network state are worked out on first demand and then kept, the folder until it is set or reset,
 * the network state for a short time.
 */
#include "engine/app/application.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/app/network_interfaces.h"
#include "engine/app/url_opener.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"

namespace engine {
namespace {
constexpr const char* kDataFolderName = "bear-rescue";
// The system's answer is kept this long: a poll once a second of game time reads it afresh at
// play speed, while a headless run many times faster than real time does not ask the kernel
// hundreds of times a second.
constexpr std::chrono::milliseconds kProbeKept{500};

RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    // Whatever is none of the three systems above counts as Linux.
    return RuntimePlatform::LinuxPlayer;
#endif
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG rules say.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kDataFolderName;
    const char* home = std::getenv("HOME");
    std::string base;
    // HOME comes first, then the user database, then /tmp. HOME=/home/me gives
    // /home/me/.local/share/bear-rescue, while XDG_DATA_HOME=/data gives /data/bear-rescue.
    if (home && home[0] == '/') base = home;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = pw->pw_dir;
    else base = "/tmp";
    return base + "/.local/share/" + kDataFolderName;
}

// An empty optional means "not asked yet" for dataPath and probed, and "no override" for
// reachability.
struct AppFacts {
    std::string version = "1.0";
    std::string identifier = "com.velmor.bearrescue";
    RuntimePlatform platform = BuildPlatform();
    std::optional<std::string> dataPath;
    std::optional<NetworkReachability> reachability;
    std::optional<NetworkReachability> probed;
    std::chrono::steady_clock::time_point probedAt;
    Application::UrlHandler handler;
};
AppFacts facts;
}  // namespace

// One assignment drops the overrides, the kept probe and the link handler together; a field added
// to AppFacts is reset with them.
ENGINE_STATIC_RESET({ facts = AppFacts{}; });

std::string Application::version() { return facts.version; }
std::string Application::identifier() { return facts.identifier; }
std::string Application::productName() { return "Bear Rescue"; }
RuntimePlatform Application::platform() { return facts.platform; }
bool Application::isMobilePlatform() {
    // BuildPlatform does not return IPhonePlayer, so that case arises only through SetPlatform.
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
        // A failure is logged once and the path is still returned; as dataPath is now set, later
        // calls do not try again.
        if (ec) Log::Error("Cannot create the data folder " + *facts.dataPath + ": " + ec.message());
    }
    return *facts.dataPath;
}

// A path set here is used as given; persistentDataPath creates only the default folder.
void Application::SetPersistentDataPath(std::string path) { facts.dataPath = std::move(path); }

NetworkReachability Application::internetReachability() {
    // An override wins and skips the probe until it is cleared.
    if (facts.reachability) return *facts.reachability;
    const auto now = std::chrono::steady_clock::now();
    // The steady clock keeps changes to the system time from stretching or cutting the interval:
    // an answer read at 10.0 s serves until 10.5 s.
    if (!facts.probed || now - facts.probedAt >= kProbeKept) {
        facts.probed = NetworkInterfaces::Probe();
        facts.probedAt = now;
    }
    return *facts.probed;
}
void Application::SetInternetReachability(NetworkReachability r) { facts.reachability = r; }
void Application::ClearInternetReachabilityOverride() { facts.reachability.reset(); }

bool Application::OpenURL(std::string_view url) {
    std::string reason;
    // The check comes before either way of opening, so a custom handler also gets only links that
    // passed it.
    if (!UrlOpener::IsAllowed(url, reason)) {
        // A refused link may be of any length, so the log takes its first 200 characters.
        Log::Warning("OpenURL refused (" + reason + "): " + std::string(url.substr(0, 200)));
        return false;
    }
    const std::string link(url);
    const bool ok = facts.handler ? facts.handler(link) : UrlOpener::LaunchWithDesktopHandler(link);
    if (!ok) Log::Warning("OpenURL could not start a link handler for " + link);
    return ok;
}

void Application::SetUrlHandler(UrlHandler handler) { facts.handler = std::move(handler); }

void Application::Quit() {
    // Without a current engine there is nothing to stop, and the call does nothing.
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

}  // namespace engine
