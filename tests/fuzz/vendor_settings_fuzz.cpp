// libFuzzer target for the SDK settings: any text, as the shipped file or as the data folder's
// file merged over the shipped one, gives settings and error lines, never a crash; every time
// and count that comes out lies in its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vendor/runtime/vendor_settings.h"

namespace {

// The shipped file, which a data folder's file is merged over.
const std::string& Shipped() {
    static const std::string text = [] {
        const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
        std::ifstream in(root / "content" / "sdk" / "vendor_settings.json");
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckRanges(const vendor::VendorSettings& s) {
    Check(s.readyTimeLimitSeconds >= 0.1 && s.readyTimeLimitSeconds <= 120.0);
    for (double seconds : {s.adMediation.initSeconds, s.productAnalytics.authorizationSeconds, s.social.initSeconds})
        Check(seconds >= 0.0 && seconds <= 60.0);
    Check(s.upload.batchSize >= 1 && s.upload.batchSize <= 1000);
    for (auto ms : {s.upload.firstRetry, s.upload.longestRetry, s.upload.requestTimeout, s.upload.idlePoll})
        Check(ms.count() >= 1 && ms.count() <= 3600000);
    Check(s.adPlacements.fillRate >= 0.0 && s.adPlacements.fillRate <= 1.0);
    Check(s.adPlacements.loadSeconds >= 0.0 && s.adPlacements.loadSeconds <= 600.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [base, patch] : {std::pair{text, std::string()}, std::pair{Shipped(), text}}) {
        std::vector<std::string> errors;
        CheckRanges(vendor::VendorSettings::Parse(base, patch, errors));
    }
    return 0;
}
