#pragma once
// Files the reader must refuse, each with the offset and the words of its one error.
#include <cstddef>
#include <vector>

#include "nrbf_bytes.h"

namespace nrbf_test {

struct Malformed {
    const char* what;
    Bytes file;
    std::size_t offset;
    const char* message;  // a part of the error text
};

std::vector<Malformed> MalformedFiles();

}  // namespace nrbf_test
