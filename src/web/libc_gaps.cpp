// Pieces of the C library that Debian's emscripten declares but does not ship. The engine's
// desktop paths reach them (the network probe's sockets, the link opener's spawn); in the
// browser those paths find no network interfaces and start no programs.
#include <errno.h>
#include <spawn.h>

#include <cstdint>

extern "C" {

std::uint16_t htons(std::uint16_t value) { return __builtin_bswap16(value); }
std::uint16_t ntohs(std::uint16_t value) { return __builtin_bswap16(value); }

int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                 char* const[]) {
    return ENOSYS;
}

}  // extern "C"
