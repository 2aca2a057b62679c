#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/engine_service.h"

namespace vendor {

// Stand-in for the social SDK: initialisation with a completion, app activation, app events.
class SocialSdk : public engine::EngineService {
public:
    static constexpr const char* kSdkName = "social";
    static SocialSdk& Current();

    bool available() const;
    bool IsInitialized() const { return initialized_; }
    // Completes on the main thread after the configured time; records "initialize" once.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const std::map<std::string, std::string>& parameters);

private:
    bool initializing_ = false;
    bool initialized_ = false;
    bool activated_ = false;
};

}  // namespace vendor
