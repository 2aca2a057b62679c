#include "vendor/runtime/event_pipeline.h"

#include <algorithm>

#include "engine/log/log.h"

namespace vendor {

EventPipeline::EventPipeline(std::string dataFolder, UploadSettings upload) : unsentLimit_(upload.unsentLimit) {
    std::string error;
    store_ = EventStore::Open(dataFolder, error);
    if (!store_) {
        engine::Log::Error("Analytics events are not recorded: " + error);
        return;
    }
    uploader_ = std::make_unique<EventUploader>(dataFolder, std::move(upload));
    uploader_->SetHeld(true);
    uploader_->Start();
}

EventPipeline::~EventPipeline() {
    if (uploader_) uploader_->Stop();
}

bool EventPipeline::Record(std::string_view sdk, std::string_view name, const nlohmann::json& parameters) {
    if (!recording()) return false;
    std::string error;
    const std::string id =
        store_->Append(sdk, name, parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error);
    if (id.empty()) {
        engine::Log::Error("Analytics event " + std::string(sdk) + " " + std::string(name) + " was not stored: " + error);
        return false;
    }
    // Counting is a scan, so the cap is looked at every tenth of it, not on every event.
    if (++appendsSinceTrim_ >= std::max(1, unsentLimit_ / 10)) {
        appendsSinceTrim_ = 0;
        if (const int dropped = store_->DropOldestUnsent(unsentLimit_); dropped > 0)
            engine::Log::Warning("Analytics: the " + std::to_string(dropped) +
                                 " oldest unsent events were dropped to keep at most " + std::to_string(unsentLimit_) +
                                 " waiting for the collector");
    }
    uploader_->Wake();
    return true;
}

bool EventPipeline::ForgetDevice(std::string& error) {
    forgotten_ = true;
    if (!store_) return true;  // nothing was stored
    if (!store_->ForgetDevice(error)) {
        HoldUploads();
        return false;
    }
    ReleaseUploads();
    return true;
}

void EventPipeline::HoldUploads() {
    held_ = true;
    if (uploader_) uploader_->SetHeld(true);
}

void EventPipeline::ReleaseUploads() {
    held_ = false;
    if (uploader_) uploader_->SetHeld(false);
}

}  // namespace vendor
