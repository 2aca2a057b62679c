#pragma once
#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "engine/video/video_decoder.h"

namespace web {

// The browser's platform: the page's fetch, its <video> element, the JavaScript engine's stack.
engine::Platform WebPlatform();

// HTTP through the page's fetch, run on the page's thread while the caller waits.
std::unique_ptr<engine::HttpClient> MakeFetchHttpClient();
// The clip played by a <video> element of the page.
std::unique_ptr<engine::VideoDecoder> OpenPageVideo(const std::string& path, std::string& error);
// The calling thread's stack as the JavaScript engine shows it (see engine::Platform::stackText).
std::string PageStackText(int skip, const char* const* ownFrames);
// The browser's own word: offline means no network at all; online may still be a captive
// portal, as a phone's reachability may.
bool PageIsOnline();

}  // namespace web
