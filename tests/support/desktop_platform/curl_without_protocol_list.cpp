// A stand-in for a libcurl too old for CURLOPT_PROTOCOLS_STR: it refuses that option and would
// answer every request with 200 if asked to perform it. Built as a module of its own, loaded
// by the tests in place of the system's curl.
#include <curl/curl.h>

#include <cstdarg>

namespace {
int handle;
curl_slist header;
}  // namespace

extern "C" {

CURLcode curl_global_init(long) { return CURLE_OK; }
CURL* curl_easy_init() { return &handle; }
void curl_easy_cleanup(CURL*) {}
void curl_easy_reset(CURL*) {}
CURLcode curl_easy_setopt(CURL*, CURLoption option, ...) {
    return option == CURLOPT_PROTOCOLS_STR ? CURLE_UNKNOWN_OPTION : CURLE_OK;
}
CURLcode curl_easy_perform(CURL*) { return CURLE_OK; }
CURLcode curl_easy_getinfo(CURL*, CURLINFO info, ...) {
    if (info != CURLINFO_RESPONSE_CODE) return CURLE_UNKNOWN_OPTION;
    va_list args;
    va_start(args, info);
    *va_arg(args, long*) = 200;
    va_end(args);
    return CURLE_OK;
}
const char* curl_easy_strerror(CURLcode code) {
    return code == CURLE_UNKNOWN_OPTION ? "An unknown option was passed in to libcurl" : "stand-in error";
}
curl_slist* curl_slist_append(curl_slist*, const char*) { return &header; }
void curl_slist_free_all(curl_slist*) {}
}
