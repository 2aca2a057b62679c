/*
 * Records events in a store and runs an uploader on the same folder. OpenStore creates both, so
 * whenever store_ is set uploader_ is too, and Record relies on that. ForgetDevice ends recording,
 * erases the store, and releases or holds uploads depending on the result.
 */
#include "vendor/runtime/event_pipeline.h"

#include <algorithm>

#include "engine/log/log.h"

namespace vendor {

EventPipeline::EventPipeline(std::string dataFolder, UploadSettings upload)
    : folder_(std::move(dataFolder)), upload_(std::move(upload)), unsentLimit_(upload_.unsentLimit) {
    std::string error;
    if (!OpenStore(error)) engine::Log::Error("Analytics events are not recorded: " + error);
}

bool EventPipeline::OpenStore(std::string& error) {
    store_ = EventStore::Open(folder_, error);
    if (!store_) return false;
    uploader_ = std::make_unique<EventUploader>(folder_, upload_);
    // Set before Start, so the thread's first check already sees the hold.
    uploader_->SetHeld(held_);
    uploader_->Start();
    return true;
}

EventPipeline::~EventPipeline() {
    if (uploader_) uploader_->Stop();
}

bool EventPipeline::Record(std::string_view sdk, std::string_view name, const nlohmann::json& parameters) {
    if (!recording()) return false;
    std::string error;
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw.
    const std::string id =
        store_->Append(sdk, name, parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error);
    if (id.empty()) {
        engine::Log::Error("Analytics event " + std::string(sdk) + " " + std::string(name) + " was not stored: " + error);
        return false;
    }
    // Counting is a scan, so the cap is looked at every tenth of it, not on every event.
    if (++appendsSinceTrim_ >= std::max(1, unsentLimit_ / 10)) {
        // With the default limit of 20000 this is reached on every 2000th stored event of a run,
        // and with a limit under 20 on every one.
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
    // Set before the erase and kept when it fails, so recording ends in either case.
    forgotten_ = true;
    // A store that could not be opened at the start may hold events all the same.
    if ((!store_ && !OpenStore(error)) || !store_->ForgetDevice(error)) {
        if (!store_) error = "the device could not be forgotten: " + error;
        HoldUploads();
        return false;
    }
    // Lifts an earlier hold too, so that the erasure request can reach the collector.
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
