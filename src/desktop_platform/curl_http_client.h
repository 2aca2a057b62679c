#pragma once
#include <memory>

#include "desktop_platform/curl_library.h"
#include "engine/net/http_client.h"

namespace desktop_platform {

// HTTP through libcurl: plain http and https, no redirects, the answer cap and cancel honoured.
// The library is loaded at the first request; when it cannot be, every request fails saying why.
std::unique_ptr<engine::HttpClient> MakeCurlHttpClient(std::shared_ptr<CurlLibrary> library = CurlLibrary::System());

}  // namespace desktop_platform
