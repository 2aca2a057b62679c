#pragma once
#include <cstdint>
#include <string>

namespace vendor {

// One event an SDK was asked to send, as the event store keeps it.
struct StoredEvent {
    std::string id;          // unique across devices, so a collector can drop repeats
    std::string device;      // the install that recorded it
    std::string sdk;         // which stand-in recorded it
    std::string name;
    std::string parameters;  // a JSON object
    std::int64_t timeMs = 0; // when it was recorded, milliseconds since 1970 (UTC)
    bool sent = false;       // the collector acknowledged it
};

}  // namespace vendor
