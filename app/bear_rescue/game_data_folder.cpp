#include "game_data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/app/application.h"

namespace fs = std::filesystem;

namespace {

// A path whose parent is a file is a mistyped option, not a folder to play in.
bool MakeFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder, ec)) return true;
    error = "the data folder " + folder.string() +
            (fs::exists(folder, ec) ? " is not a folder" : " cannot be made: " + (ec ? ec.message() : "not a folder"));
    return false;
}

}  // namespace

std::unique_ptr<GameDataFolder> GameDataFolder::Claim(const GameOptions& options, std::string& error) {
    // A demo, a replay or a flow print is nobody's game: its store and events go nowhere lasting.
    const bool nobodysGame = options.autoplay || !options.replay.empty() || options.flow;
    const bool throwaway = options.dataDir.empty() && nobodysGame;
    const bool keepsProgress = !throwaway && options.replay.empty() && !options.flow;
    std::string path;
    if (throwaway) {
        std::string pattern = (fs::temp_directory_path() / "bear-rescue-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "no throwaway data folder for the demo can be made: " + std::string(std::strerror(errno));
            return nullptr;
        }
        path = pattern;
    } else {
        path = options.dataDir.empty() ? engine::Application::persistentDataPath() : options.dataDir;
        if (!MakeFolder(path, error)) return nullptr;
    }
    // flock, unlike a lock file's mere presence, ends with the process however it ends.
    const std::string lockPath = (fs::path(path) / kLockFile).string();
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "the data folder " + path + " cannot be used: " + lockPath + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        error = why == EWOULDBLOCK ? "another game is running on the data folder " + path +
                                         "; one game at a time may use a folder (or give this one --data-dir)"
                                   : "the data folder " + path + " cannot be locked: " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<GameDataFolder>(new GameDataFolder(path, throwaway, keepsProgress, fd));
}

GameDataFolder::~GameDataFolder() {
    if (throwaway_) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    close(lockFd_);
}
