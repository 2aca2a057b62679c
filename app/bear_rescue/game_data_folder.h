#pragma once
#include <memory>
#include <string>

#include "options.h"

// The folder one game process keeps its progress, events, object files and log in: the one
// --data-dir names, else the player's; a demo (--autoplay without --data-dir) gets a throwaway
// folder of its own, removed at exit, so nothing it records or answers reaches the player's.
// The folder is held for the life of the process: two games on one folder would overwrite each
// other's progress and send the same events twice.
class GameDataFolder {
public:
    static constexpr const char* kLockFile = "game.lock";

    // Null, with `error` set, when the folder cannot be made or another game holds it.
    static std::unique_ptr<GameDataFolder> Claim(const GameOptions& options, std::string& error);
    ~GameDataFolder();
    GameDataFolder(const GameDataFolder&) = delete;
    GameDataFolder& operator=(const GameDataFolder&) = delete;

    const std::string& path() const { return path_; }
    bool throwaway() const { return throwaway_; }
    // False for a demo, a replay (it starts at its log's level) and a flow print (it plays
    // nothing): their progress and move logs are nobody's, even in a folder --data-dir names.
    bool keepsProgress() const { return keepsProgress_; }

private:
    GameDataFolder(std::string path, bool throwaway, bool keepsProgress, int lockFd)
        : path_(std::move(path)), throwaway_(throwaway), keepsProgress_(keepsProgress), lockFd_(lockFd) {}

    std::string path_;
    bool throwaway_;
    bool keepsProgress_;
    int lockFd_;
};
