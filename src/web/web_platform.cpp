/*
 * Fills the engine's platform table with the browser's versions of its services, small JavaScript
 * calls among them.
 */
#include "web/web_platform.h"

#include <emscripten/emscripten.h>

namespace web {

namespace {

bool OpenInNewTab(const std::string& link) {
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, link.c_str()) != 0;
}

}  // namespace

bool PageIsOnline() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

engine::Platform WebPlatform() {
    engine::Platform platform;
    platform.makeHttpClient = MakeFetchHttpClient;
    platform.openVideo = OpenPageVideo;
    platform.stackText = PageStackText;
    platform.openUrl = OpenInNewTab;
    platform.networkReachability = [] {
        // The answer is only online or offline, so any connection, a phone's mobile data included,
        // is reported as local area network.
        return PageIsOnline() ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                              : engine::NetworkReachability::NotReachable;
    };
    return platform;
}

}  // namespace web
