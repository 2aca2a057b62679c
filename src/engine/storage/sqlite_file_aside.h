#pragma once
#include <string>

namespace engine {

// Moves an SQLite file that is not ours to read (damaged, or another program's) out of the way,
// byte for byte with its journals, to the first "<path>.unreadable[-N]" no earlier copy holds.
// Returns the new name, or "" with `error` when nothing could be moved.
std::string MoveSqliteFileAside(const std::string& path, std::string& error);

}  // namespace engine
