/*
 * Keeps the current engine's vendor settings and event pipeline; Record returns false while there
 * is no pipeline.
 */
#include "vendor/runtime/vendor_runtime.h"

#include "engine/core/engine.h"

namespace vendor {

VendorRuntime& VendorRuntime::Current() { return engine::Engine::Current().Service<VendorRuntime>(); }

void VendorRuntime::Configure(VendorSettings settings, const std::string& dataFolder) {
    // Destroyed first, so the old uploader thread has ended before a new pipeline opens a folder,
    // perhaps the same one.
    pipeline_.reset();
    settings_ = std::move(settings);
    if (!dataFolder.empty()) pipeline_ = std::make_unique<EventPipeline>(dataFolder, settings_.upload);
}

bool VendorRuntime::Record(std::string_view sdk, std::string_view name, const nlohmann::json& parameters) {
    return pipeline_ && pipeline_->Record(sdk, name, parameters);
}

}  // namespace vendor
