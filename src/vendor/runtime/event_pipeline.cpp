/*
 * Joins the event store to its uploader: an event is appended first and the uploader woken after,
 * so the thread finds it on disk. The uploader exists whenever the store does, which lets Record
 * and ForgetDevice use it unchecked.
 */
#include "vendor/runtime/event_pipeline.h"

#include "engine/log/log.h"

namespace vendor {

EventPipeline::EventPipeline(std::string dataFolder, UploadSettings upload) {
    std::string error;
    store_ = EventStore::Open(dataFolder, error);
    if (!store_) {
        engine::Log::Error("Analytics events are not recorded: " + error);
        return;
    }
    uploader_ = std::make_unique<EventUploader>(dataFolder, std::move(upload));
    uploader_->Start();
}

EventPipeline::~EventPipeline() {
    if (uploader_) uploader_->Stop();
}

bool EventPipeline::Record(std::string_view sdk, std::string_view name, const nlohmann::json& parameters) {
    if (!recording()) return false;
    std::string error;
    // Invalid UTF-8 in a parameter becomes a replacement character; the default handler would
    // throw.
    const std::string id =
        store_->Append(sdk, name, parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error);
    if (id.empty()) {
        engine::Log::Error("Analytics event " + std::string(sdk) + " " + std::string(name) + " was not stored: " + error);
        return false;
    }
    uploader_->Wake();
    return true;
}

bool EventPipeline::ForgetDevice() {
    // Set before anything can fail, so recording stops for this run even when the erasure does not
    // succeed.
    forgotten_ = true;
    if (!store_) return false;
    std::string error;
    if (!store_->ForgetDevice(error)) {
        engine::Log::Error(error);
        return false;
    }
    uploader_->Wake();
    return true;
}

}  // namespace vendor
