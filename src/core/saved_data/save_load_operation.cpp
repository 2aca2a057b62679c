#include "core/saved_data/save_load_operation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/app/application.h"

namespace com::velmor::core {

std::string SaveLoadOperation::PathFor(const std::string& fileName, const std::string& extension) {
    return engine::Application::persistentDataPath() + "/" + fileName + "." + extension;
}

const nrbf::ReaderLimits& SaveLoadOperation::Limits() {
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
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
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
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (!std::filesystem::exists(path, ec)) return {LoadOutcome::Missing, {}};
        return Refused(path, nrbf::NrbfError(0, "is not a regular file"));
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return Refused(path, nrbf::NrbfError(0, "cannot be read"));
    // Checked before reading, so a huge file costs no memory.
    if (size > Limits().maxBytes)
        return Refused(path, nrbf::NrbfError(0, "is " + std::to_string(size) + " bytes, larger than the limit of " +
                                                    std::to_string(Limits().maxBytes)));
    std::ifstream in(path, std::ios::binary);
    bytes.resize(size);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return Refused(path, nrbf::NrbfError(0, "cannot be read"));
    return {LoadOutcome::Loaded, {}};
}

SaveLoadOperation::LoadResult SaveLoadOperation::Refused(const std::string& path, const nrbf::NrbfError& error) {
    std::string message = "LoadData " + path + ": at byte " + std::to_string(error.offset()) + ": " + error.what();
    engine::Log::Error(message);
    return {LoadOutcome::Failed, message};
}

}  // namespace com::velmor::core
