#pragma once
#include <memory>

#include "engine/net/http_client.h"

namespace desktop_platform {

// HTTP through libcurl: plain http and https, no redirects, the answer cap and cancel honoured.
std::unique_ptr<engine::HttpClient> MakeCurlHttpClient();

}  // namespace desktop_platform
