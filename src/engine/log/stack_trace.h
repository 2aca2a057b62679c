#pragma once
#include <string>

namespace engine {

// The calling thread's stack, innermost first, one frame a line: "function (at file:line)"
// where the debug information names the place, "function" or the module and address otherwise.
// `skip` leaves out that many innermost frames besides this function's own.
std::string CaptureStackTrace(int skip = 0);

}  // namespace engine
