/*
 * Fills in the libcurl function pointers and starts curl's global state, so that the HTTP client
 * can call curl without linking to it. Ready() is the gate to pass before using any pointer.
 */
#include "desktop_platform/curl_library.h"

#include "engine/log/log.h"

namespace desktop_platform {

std::shared_ptr<CurlLibrary> CurlLibrary::System() {
    static const auto system = std::make_shared<CurlLibrary>(BEAR_CURL_SONAME);
    return system;
}

bool CurlLibrary::Ready() {
    if (Load()) return true;
    // Several clients and threads can share this object; the flag keeps repeated failures to one
    // warning.
    std::call_once(reported_, [this] { engine::Log::Warning("No HTTP: " + error() + "; every request fails"); });
    return false;
}

std::string CurlLibrary::Bind() {
    Find(global_init_, "curl_global_init");
    Find(easy_init, "curl_easy_init");
    Find(easy_cleanup, "curl_easy_cleanup");
    Find(easy_reset, "curl_easy_reset");
    Find(easy_setopt, "curl_easy_setopt");
    Find(easy_perform, "curl_easy_perform");
    Find(easy_getinfo, "curl_easy_getinfo");
    Find(easy_strerror, "curl_easy_strerror");
    Find(slist_append, "curl_slist_append");
    Find(slist_free_all, "curl_slist_free_all");
    // The call below goes through a pointer that is null if its lookup failed.
    if (!foundAll()) return {};
    // Not thread-safe in curl: this runs once, under the load's lock, before any handle exists.
    const CURLcode started = global_init_(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) return "could not start (curl_global_init: " + std::string(easy_strerror(started)) + ")";
    return {};
}

}  // namespace desktop_platform
