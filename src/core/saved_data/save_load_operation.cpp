/*
 * Moves the bytes of a save between disk and the SaveData and LoadData templates, which do the
 * graph encoding. Saving ends in WriteReplacing; loading starts with ReadWhole, whose outcome
 * decides whether decoding is attempted. Refused turns a graph error into one text that is both
 * logged and returned, for failures while reading and while decoding.
 */
#include "core/saved_data/save_load_operation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/nrbf/nrbf_file.h"

#include "engine/app/application.h"

namespace com::velmor::core {

std::string SaveLoadOperation::PathFor(const std::string& fileName, const std::string& extension) {
    return engine::Application::persistentDataPath() + "/" + fileName + "." + extension;
}

const nrbf::ReaderLimits& SaveLoadOperation::Limits() {
    // Built on the first call and shared, so reading the file and decoding it apply the same
    // limits.
    static const nrbf::ReaderLimits limits;
    return limits;
}

// Written beside the target and renamed over it, so a crash mid-write leaves the last good save.
bool SaveLoadOperation::WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string partial = path + ".partial";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f) {
        engine::Log::Error("SaveData " + path + ": cannot create the file: " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    // The call stands left of && so the file is closed even when the write or flush has already
    // failed.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    // When skipped, ec stays clear, which is why the test below needs both ok and ec.
    if (ok) std::filesystem::rename(partial, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(partial, ec);
        engine::Log::Error("SaveData " + path + ": the file could not be written");
        return false;
    }
    return true;
}

SaveLoadOperation::LoadResult SaveLoadOperation::ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {LoadOutcome::Missing, {}};
    try {
        bytes = nrbf::ReadGraphFile(path, Limits());
    } catch (const nrbf::NrbfError& e) {
        return Refused(path, e);
    }
    return {LoadOutcome::Loaded, {}};
}

SaveLoadOperation::LoadResult SaveLoadOperation::Refused(const std::string& path, const nrbf::NrbfError& error) {
    std::string message = "LoadData " + path + ": at byte " + std::to_string(error.offset()) + ": " + error.what();
    engine::Log::Error(message);
    return {LoadOutcome::Failed, message};
}

}  // namespace com::velmor::core
