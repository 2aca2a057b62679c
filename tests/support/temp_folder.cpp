/*
 * Makes a uniquely named folder under the system's temporary directory and removes it, with all it
 * holds, when the object goes.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bear-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so afterwards `pattern` holds the real
    // path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a removal that fails does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
