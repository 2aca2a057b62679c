#pragma once

namespace BrivelSDK {

// Maintenance: deletes every SDK setting claimed in this run from the preference store.
struct HardDataCleaner {
    static void Clean();
};

}  // namespace BrivelSDK
