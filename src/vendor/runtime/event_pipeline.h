#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vendor/pipeline/event_store.h"
#include "vendor/pipeline/event_uploader.h"

namespace vendor {

// What every analytics stand-in records through: the store in the data folder, and the
// uploader when a collector address is set. Main thread only.
// Uploads start held: nothing leaves the device before the consent module has read the
// player's answer and released them.
class EventPipeline {
public:
    // A store that cannot be opened is reported once; the game then runs without recording.
    EventPipeline(std::string dataFolder, UploadSettings upload);
    ~EventPipeline();

    // On disk when it returns true.
    bool Record(std::string_view sdk, std::string_view name, const nlohmann::json& parameters);
    // Erases the stored events and identity, asks the collector to erase its copy, and
    // records nothing more in this run. When the erase fails (with `error`) the events stay
    // and uploads are held until an erase succeeds.
    bool ForgetDevice(std::string& error);
    void HoldUploads();
    void ReleaseUploads();
    bool uploadsHeld() const { return held_; }
    // Records nothing more in this run, keeping what is stored (a device forgotten earlier).
    void StopRecording() { forgotten_ = true; }
    bool forgotten() const { return forgotten_; }
    bool recording() const { return store_ != nullptr && !forgotten_; }
    EventStore* store() { return store_.get(); }
    EventUploader* uploader() { return uploader_.get(); }

private:
    bool OpenStore(std::string& error);

    const std::string folder_;
    const UploadSettings upload_;
    std::unique_ptr<EventStore> store_;
    std::unique_ptr<EventUploader> uploader_;
    bool forgotten_ = false;
    bool held_ = true;
    int unsentLimit_;
    int appendsSinceTrim_ = 0;
};

}  // namespace vendor
