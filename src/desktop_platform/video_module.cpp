#include "desktop_platform/video_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace desktop_platform {

std::string VideoModule::PathBesideProgram() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return kVideoModuleFileName;
    return (program.parent_path() / kVideoModuleFileName).string();
}

const VideoModuleEntry* VideoModule::Load() {
    std::call_once(loaded_, [this] {
        const std::string what = "the video decoder module " + path_;
        if (!std::filesystem::exists(path_)) {
            loadError_ = what + " is missing";
            return;
        }
        // Never closed: the decoders it makes run its code.
        void* handle = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            loadError_ = what + " cannot be loaded (" + (why ? why : "unknown reason") + ")";
            return;
        }
        using EntryFunction = const VideoModuleEntry* (*)();
        auto entryFunction = reinterpret_cast<EntryFunction>(dlsym(handle, kVideoModuleEntrySymbol));
        const VideoModuleEntry* entry = entryFunction ? entryFunction() : nullptr;
        if (!entry) {
            loadError_ = what + " is not a video module (no " + kVideoModuleEntrySymbol + ")";
            return;
        }
        if (entry->version != kVideoModuleVersion || !entry->open) {
            loadError_ = what + " is of version " + std::to_string(entry->version) + ", this program needs " +
                         std::to_string(kVideoModuleVersion);
            return;
        }
        entry_ = entry;
    });
    return entry_;
}

std::unique_ptr<engine::VideoDecoder> VideoModule::Open(const std::string& clip, std::string& error) {
    const VideoModuleEntry* entry = Load();
    if (!entry) {
        error = loadError_;
        return nullptr;
    }
    return entry->open(clip, error);
}

}  // namespace desktop_platform
