#pragma once
#include <string>
#include <vector>

#include "sdk/ab/ab_types.h"

namespace content {

// The game's A/B tests as a designer lists them in content/sdk/ab_tests.json.
struct ABTestList {
    static constexpr const char* kFile = "ab_tests.json";
    // Each problem is one line in `errors`; a malformed test is left out, the others stay.
    static std::vector<BrivelSDK::ABKeep> Parse(const std::string& json, std::vector<std::string>& errors);
    static std::vector<BrivelSDK::ABKeep> Load(const std::string& path, std::vector<std::string>& errors);
};

}  // namespace content
