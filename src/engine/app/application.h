#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the running application. Front ends and tests may override each of them; a fresh
// engine restores the defaults.
struct Application {
    static std::string version();     // default "1.0"
    static std::string identifier();  // default "com.velmor.bearrescue"
    static std::string productName();
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static void SetVersion(std::string v);
    static void SetIdentifier(std::string id);
    static void SetPlatform(RuntimePlatform p);

    // Where saved files live: $XDG_DATA_HOME/bear-rescue, else ~/.local/share/bear-rescue.
    // Created on first use; a folder that cannot be made is reported and still returned.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Scripted when set (tests), else the installed platform's answer (without one: not reachable).
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static void ClearInternetReachabilityOverride();

    // Only http, https and mailto links; any other is refused with a warning. An accepted link
    // goes to the handler (by default the installed platform's link opener).
    static bool OpenURL(std::string_view url);
    using UrlHandler = std::function<bool(const std::string& url)>;
    static void SetUrlHandler(UrlHandler handler);  // null restores the platform's

    static void Quit();
};

}  // namespace engine
