#pragma once
#include <memory>
#include <string>

#include "engine/core/engine_service.h"
#include "vendor/runtime/event_pipeline.h"
#include "vendor/runtime/vendor_settings.h"

namespace vendor {

// The stand-ins' shared ground in the current engine: their settings and the event pipeline.
// Until configured every vendor is absent and nothing is recorded.
class VendorRuntime : public engine::EngineService {
public:
    static VendorRuntime& Current();

    // `dataFolder` empty: no events are recorded (tests of the SDK alone).
    void Configure(VendorSettings settings, const std::string& dataFolder);
    const VendorSettings& settings() const { return settings_; }
    // Null when nothing is recorded.
    EventPipeline* pipeline() { return pipeline_.get(); }
    bool Record(std::string_view sdk, std::string_view name, const nlohmann::json& parameters = nlohmann::json::object());

private:
    VendorSettings settings_;
    std::unique_ptr<EventPipeline> pipeline_;
};

}  // namespace vendor
