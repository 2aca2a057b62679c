#pragma once
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

#include "desktop_platform/shared_library.h"

namespace desktop_platform {

// libcurl, opened at the first request rather than linked: with it come some thirty libraries
// (TLS, Kerberos, LDAP, SSH ...) that a session without a request never needs. Loading also
// starts curl's global state, once. The functions are set once Ready() has said true.
class CurlLibrary : public SharedLibrary {
public:
    // The system's libcurl, by the soname of the headers this program was built with.
    static std::shared_ptr<CurlLibrary> System();

    explicit CurlLibrary(std::string file) : SharedLibrary("the HTTP library", std::move(file)) {}

    // Load, and the first time it fails, a warning: each request then fails with error().
    bool Ready();

    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;

private:
    std::string Bind() override;

    decltype(&::curl_global_init) global_init_ = nullptr;
    std::once_flag reported_;
};

}  // namespace desktop_platform
