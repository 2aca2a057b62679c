#include "engine/storage/sqlite_file_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kJournalSuffixes[] = {"", "-wal", "-shm"};

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A rename that never replaces an existing file, where the file system allows it to be sure.
bool RenameWithoutReplacing(const std::string& from, const std::string& to, std::string& error) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
#else
    errno = ENOSYS;  // the browser's file system has no such rename, and no other process
#endif
    if (errno == EINVAL || errno == ENOSYS) {
        if (!Exists(to) && std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    error = to + ": " + std::strerror(errno);
    return false;
}

}  // namespace

std::string MoveSqliteFileAside(const std::string& path, std::string& error) {
    std::string aside;
    for (int n = 1; n <= 1000 && aside.empty(); ++n) {
        const std::string candidate = path + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n));
        bool free = true;
        for (const char* suffix : kJournalSuffixes) free = free && !Exists(candidate + suffix);
        if (free) aside = candidate;
    }
    if (aside.empty()) {
        error = "every name for a copy of it is taken";
        return "";
    }
    if (!RenameWithoutReplacing(path, aside, error)) return "";
    // Journals of a damaged file would be replayed into the new store: they go with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string ignored;
        std::error_code ec;
        if (Exists(path + suffix) && !RenameWithoutReplacing(path + suffix, aside + suffix, ignored))
            std::filesystem::remove(path + suffix, ec);
    }
    return aside;
}

}  // namespace engine
