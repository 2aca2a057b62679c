#pragma once
#include <string>
#include <vector>

#include "vendor/runtime/vendor_runtime.h"

namespace sdk_testing {

// The shipped settings' shape with quick start-up times; `patch` (JSON) changes any of it.
inline vendor::VendorSettings Settings(const std::string& patch = "") {
    const std::string base = R"({
      "adMediation": {"sdkKey": "Qw7tRbN3ckZp0HvA2mXyE8sJd4LfUo9GiKq1VnTa6WzCe5Yx-Hb3Mg7RpLs2Du8Nf4Jk0Oh1Ta9Vc6Ei3Bw5Xq",
                      "initSeconds": 0.2, "consentDialogState": "doesNotApply"},
      "productAnalytics": {"authorizationSeconds": 0.5},
      "attribution": {"testApplicationId": "com.example.sdktest",
                      "appToken": {"android": "aaaabbbbcccc", "ios": "ddddeeeeffff"},
                      "testAppToken": {"android": "k7wq2m9xz4rb", "ios": "t3vn8p1hy6ds"},
                      "testEventToken": {"android": "x4kq7z", "ios": "m2rw5t"}},
      "social": {"appId": "1234", "initSeconds": 0.5},
      "levelProgress": {},
      "readyTimeLimitSeconds": 3
    })";
    std::vector<std::string> errors;
    return vendor::VendorSettings::Parse(base, patch, errors);
}

// Configures the current engine's stand-ins; events go to `dataFolder` when one is given.
inline void UseSettings(const std::string& patch = "", const std::string& dataFolder = "") {
    vendor::VendorRuntime::Current().Configure(Settings(patch), dataFolder);
}

}  // namespace sdk_testing
