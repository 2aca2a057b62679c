#pragma once

namespace BrivelSDK {

// The one request to forget this device, made when analytics is refused. The forget flag is
// stored only once the erase is done; until then nothing is uploaded and the erase is tried
// again, at the next start and meanwhile after a back-off that doubles up to a minute.
class DeviceErasure {
public:
    static constexpr float kFirstRetrySeconds = 1.f;
    static constexpr float kLongestRetrySeconds = 60.f;

    // Tries at once; true when the device is forgotten.
    static bool Begin();
    static bool pending();
};

}  // namespace BrivelSDK
