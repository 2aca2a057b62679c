#pragma once
#include <string>

#include "engine/core/engine_service.h"

namespace vendor {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    AttributionConfig(std::string appToken, AttributionEnvironment environment, bool allowSuppressLogLevel)
        : appToken(std::move(appToken)), environment(environment), allowSuppressLogLevel(allowSuppressLogLevel) {}
    std::string appToken;
    AttributionEnvironment environment;
    bool allowSuppressLogLevel;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = true;
    double delayStart = 0.0;
};

// Stand-in for the attribution SDK: start, event tracking, session pause and resume, and the
// forget-device request, which erases every stored event of this install.
class AttributionSdk : public engine::EngineService {
public:
    static constexpr const char* kSdkName = "attribution";
    static AttributionSdk& Current();

    bool available() const;
    // Throws when the settings make its start fail; records "start" once.
    void Start(const AttributionConfig& config);
    bool started() const { return started_; }
    const std::string& appToken() const { return appToken_; }
    void TrackEvent(const std::string& eventToken);
    void OnPause() { paused_ = true; }
    void OnResume() { paused_ = false; }
    bool paused() const { return paused_; }
    // Erases this install's events and identity and tells the collector; nothing more is
    // recorded by any stand-in in this run. False, with `error`, when the erase could not be
    // done: the events stay and nothing is uploaded until a later call succeeds.
    bool GdprForgetMe(std::string& error);

private:
    bool started_ = false;
    bool paused_ = false;
    std::string appToken_;
};

}  // namespace vendor
