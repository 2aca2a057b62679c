#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/net/http_client.h"
#include "engine/video/video_decoder.h"

namespace engine {

// What the engine takes from the machine it runs on. A front end fills in what its platform has
// and installs it before the engine runs; whatever stays empty fails with a message that says
// so, and never crashes.
struct Platform {
    // A new HTTP client (see engine::MakeHttpClient).
    std::function<std::unique_ptr<HttpClient>()> makeHttpClient;
    // Null with `error` set when the file cannot be played (see engine::OpenVideoDecoder).
    std::function<std::unique_ptr<VideoDecoder>(const std::string& path, std::string& error)> openVideo;
    // Names the place of one code address as "function (at file:line)", "function ()", or
    // anything else when its debug information says less. Called under a lock, one address at
    // a time, each address once.
    std::function<std::string(std::uintptr_t address)> describeCodeAddress;
    // For a platform that shows its stack only as text: the calling thread's stack, one frame a
    // line, innermost first, leaving out `skip` frames besides leading ones whose names begin
    // with one of `ownFrames` (a null-ended list, or null).
    std::function<std::string(int skip, const char* const* ownFrames)> stackText;
    // Opens a link the engine has accepted (the desktop's link handler, a browser tab); false
    // when nothing could be started.
    std::function<bool(const std::string& url)> openUrl;
    // Whether and how the machine reaches the internet, as it reports it without a connection.
    std::function<NetworkReachability()> networkReachability;
};

// Replaces the installed platform for the whole process (a fresh engine keeps it). Install it
// before the engine runs; threads already holding a client or decoder keep theirs.
void InstallPlatform(Platform platform);
// The installed platform; an empty one until a front end installs its own.
std::shared_ptr<const Platform> InstalledPlatform();

}  // namespace engine
