#pragma once
#include <string>

namespace content {

// Where the game's data lives.
struct ContentFolder {
    // BEAR_CONTENT_DIR/`sub` when that is set, else the first "content/`sub`" found going up
    // from the running program's folder, then from the working folder, else "content/`sub`".
    static std::string Find(const std::string& sub);
};

}  // namespace content
