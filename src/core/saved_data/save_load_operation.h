#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/nrbf/nrbf_graph.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"

namespace com::velmor::core {

// Saves and loads whole objects as object-graph files in the persistent data folder, one graph
// per file at folder + "/" + fileName + "." + extension. The file is outside input: only the
// types T registers are built from it, and a file that is not one T is refused with a reason.
class SaveLoadOperation : public engine::Component {
public:
    enum class LoadOutcome { Loaded, Missing, Failed };
    struct LoadResult {
        LoadOutcome outcome = LoadOutcome::Failed;
        std::string error;  // for Failed: the path, the byte offset and the reason
    };

    // OnDataSaved is called once the file is complete on disk; a save that fails logs why,
    // keeps any earlier file as it was, calls nothing and returns false.
    template <nrbf::GraphRoot T>
    static bool SaveData(const T& data, const std::function<void()>& OnDataSaved, const std::string& fileName,
                         const std::string& extension) {
        std::string path = PathFor(fileName, extension);
        engine::Log::Info("SavedFile : " + path);
        std::vector<std::uint8_t> bytes;
        try {
            bytes = nrbf::SerializeGraph(data);
        } catch (const nrbf::NrbfError& e) {
            engine::Log::Error("SaveData " + path + ": " + e.what());
            return false;
        }
        if (!WriteReplacing(path, bytes)) return false;
        if (OnDataSaved) OnDataSaved();
        return true;
    }

    // A missing file calls OnDataLoadFailed only. A file that is no T calls neither callback:
    // the error line and the result say why.
    template <nrbf::GraphRoot T>
    static LoadResult LoadData(const std::function<void()>& OnDataLoadFailed,
                               const std::function<void(T)>& OnDataLoadSucceed, const std::string& fileName,
                               const std::string& extension) {
        std::string path = PathFor(fileName, extension);
        std::vector<std::uint8_t> bytes;
        LoadResult read = ReadWhole(path, bytes);
        if (read.outcome == LoadOutcome::Missing) {
            if (OnDataLoadFailed) OnDataLoadFailed();
            return read;
        }
        if (read.outcome == LoadOutcome::Failed) return read;
        T value{};
        try {
            value = nrbf::DeserializeGraph<T>(bytes, Limits());
        } catch (const nrbf::NrbfError& e) {
            return Refused(path, e);
        }
        if (OnDataLoadSucceed) OnDataLoadSucceed(std::move(value));
        return {LoadOutcome::Loaded, {}};
    }

    static std::string PathFor(const std::string& fileName, const std::string& extension);
    static const nrbf::ReaderLimits& Limits();

private:
    static bool WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static LoadResult ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes);
    static LoadResult Refused(const std::string& path, const nrbf::NrbfError& error);
};

}  // namespace com::velmor::core
