/*
 * Opens a library with dlopen inside call_once, lets the subclass bind its symbols, and keeps the
 * outcome in error_, whose emptiness is Load's answer. Threads arriving meanwhile wait, so Bind
 * must not call Load.
 */
#include "desktop_platform/shared_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace desktop_platform {

bool SharedLibrary::Load() {
    std::call_once(loaded_, [this] {
        const std::string what = role_ + " " + file_;
        // A path names one file: say plainly when it is not there. A bare soname is searched for.
        std::error_code ec;
        if (file_.find('/') != std::string::npos && !std::filesystem::exists(file_, ec)) {
            error_ = what + " is missing";
            return;
        }
        // RTLD_NOW makes unresolved functions fail here rather than in mid-use; RTLD_LOCAL keeps
        // the library's symbols out of later lookups.
        handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            error_ = what + " cannot be loaded (" + (why ? why : "unknown reason") + ")";
            return;
        }
        const std::string refused = Bind();
        if (!foundAll()) error_ = what + " cannot be used (it has no " + missing_ + ")";
        else if (!refused.empty()) error_ = what + " " + refused;
    });
    return error_.empty();
}

void* SharedLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace desktop_platform
