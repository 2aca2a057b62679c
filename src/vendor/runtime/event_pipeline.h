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
class EventPipeline {
public:
    // A store that cannot be opened is reported once; the game then runs without recording.
    EventPipeline(std::string dataFolder, UploadSettings upload);
    ~EventPipeline();

    // On disk when it returns true.
    bool Record(std::string_view sdk, std::string_view name, const nlohmann::json& parameters);
    // Erases the stored events and identity, asks the collector to erase its copy, and
    // records nothing more in this run.
    bool ForgetDevice();
    bool forgotten() const { return forgotten_; }
    bool recording() const { return store_ != nullptr && !forgotten_; }
    EventStore* store() { return store_.get(); }
    EventUploader* uploader() { return uploader_.get(); }

private:
    std::unique_ptr<EventStore> store_;
    std::unique_ptr<EventUploader> uploader_;
    bool forgotten_ = false;
};

}  // namespace vendor
