/*
 * Finds the video module, checks its entry once through SharedLibrary::Load, and passes each clip
 * to the module's open function.
 */
#include "desktop_platform/video_module.h"

#include <filesystem>
#include <system_error>

namespace desktop_platform {

std::string VideoModule::PathBesideProgram() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The bare name has no slash, so the loader searches for it instead of Load reporting it
    // missing.
    if (ec) return kVideoModuleFileName;
    return (program.parent_path() / kVideoModuleFileName).string();
}

std::string VideoModule::Bind() {
    using EntryFunction = const VideoModuleEntry* (*)();
    auto entryFunction = reinterpret_cast<EntryFunction>(Symbol(kVideoModuleEntrySymbol));
    const VideoModuleEntry* entry = entryFunction ? entryFunction() : nullptr;
    if (!entry) return std::string("is not a video module (no ") + kVideoModuleEntrySymbol + ")";
    if (entry->version != kVideoModuleVersion || !entry->open)
        return "is of version " + std::to_string(entry->version) + ", this program needs " +
               std::to_string(kVideoModuleVersion);
    // Stored only after the checks, so entry_ is set whenever Load returns true.
    entry_ = entry;
    return {};
}

std::unique_ptr<engine::VideoDecoder> VideoModule::Open(const std::string& clip, std::string& error) {
    if (!Load()) {
        error = this->error();
        return nullptr;
    }
    return entry_->open(clip, error);
}

}  // namespace desktop_platform
