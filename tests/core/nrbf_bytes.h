/*
 * Builds binary object-graph input byte by byte, with calls that append to b and return the object
 * so that records can be chained. Nothing is checked, so a test can also lay out broken input.
 */
#pragma once
// Hand-made object-graph files for the reader's tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace nrbf_test {

struct Bytes {
    std::vector<std::uint8_t> b;
    Bytes& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        std::uint8_t x[4];
        // Copies in the machine's own byte order, which equals the format's little-endian order
        // only on a little-endian host.
        std::memcpy(x, &v, 4);
        b.insert(b.end(), x, x + 4);
        return *this;
    }
    Bytes& str(const std::string& s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        // Seven bits per byte, low part first, high bit set while more follow: 300 gives AC 02.
        // The loop body runs once even for length 0.
        do {
            u8((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
            n >>= 7;
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(std::initializer_list<std::uint8_t> v) {
        b.insert(b.end(), v);
        return *this;
    }
    std::size_t size() const { return b.size(); }
    // The serialization header with root 1.
    static Bytes Header(std::int32_t root = 1) {
        Bytes x;
        x.u8(0).i32(root).i32(-1).i32(1).i32(0);
        return x;
    }
    Bytes& End() { return u8(11); }
    // A library and a one-member class "Game.Node" whose member "next" is a Game.Node.
    Bytes& NodeClass(std::int32_t id, std::int32_t library = 100) {
        // Ends before the value of "next", which the caller must append; the library record comes
        // from Library.
        u8(5).i32(id).str("Game.Node").i32(1).str("next").u8(4).str("Game.Node").i32(library).i32(library);
        return *this;
    }
    Bytes& Library(std::int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
};

}  // namespace nrbf_test
