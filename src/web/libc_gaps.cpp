// Pieces of the C library that Debian's emscripten declares but does not ship, and its socket
// code's JavaScript asks for.
#include <cstdint>

extern "C" {

std::uint16_t htons(std::uint16_t value) { return __builtin_bswap16(value); }
std::uint16_t ntohs(std::uint16_t value) { return __builtin_bswap16(value); }

}  // extern "C"
