/*
 * Defines sample object graphs, the functions that fill them with fixed values, and the ClassMap
 * specializations that tie their fields to class, library and member names in a file. Tests
 * serialize what a Make function returns, then compare the loaded graph with a fresh one or look
 * for its values in a dump. Equality therefore goes by content, also through pointers. A changed
 * value here must be changed in the tests that spell it out and on the peer side as well.
 */
#pragma once
// The graphs of peer/nrbf_peer.cs, as our types: both sides build the same values.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/nrbf/nrbf_graph.h"

namespace peer {

using com::velmor::core::DateTime;
namespace nrbf = com::velmor::core::nrbf;

// The tool test expects this exact text as the typeLibrary of a member, so the two must change
// together.
inline constexpr const char* kLibrary = "nrbf_peer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// One field for each width and sign of integer, so that a value read with the wrong size or sign
// cannot compare equal. MakePrimitives fills the fields by position, so their order matters.
struct Primitives {
    bool flag = false;
    std::uint8_t u8 = 0;
    std::int8_t i8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f32 = 0;
    double f64 = 0;
    DateTime when;
    std::string text;
    bool operator==(const Primitives&) const = default;
};

// Covers element types that are laid out differently: fixed-size numbers, single bytes,
// vector<bool>, which has no plain bool storage to copy from, strings, and an array with no
// elements.
struct Arrays {
    std::vector<std::int32_t> ints;
    std::vector<double> doubles;
    std::vector<std::uint8_t> bytes;
    std::vector<bool> flags;
    std::vector<std::string> names;
    std::vector<std::int64_t> empty;
    bool operator==(const Arrays&) const = default;
};

struct Inventory {
    std::vector<std::int32_t> slots;
    std::string label;
    bool operator==(const Inventory&) const = default;
};

struct Pet {
    std::string name;
    std::int32_t age = 0;
    bool operator==(const Pet&) const = default;
};

// Compares what the pointers hold, since shared_ptr's own == compares addresses and a loaded graph
// has new ones. Two nulls are equal; a null and an object are not.
template <class T>
bool SameValue(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    return (!a && !b) || (a && b && *a == *b);
}

struct Player {
    std::string name;
    std::int32_t level = 0;
    Inventory inventory;
    std::shared_ptr<Pet> pet;
    std::optional<std::string> motto;
    // Written out because a defaulted comparison would compare pet by address. An absent motto
    // differs from an empty one, as optional's == keeps them apart.
    bool operator==(const Player& o) const {
        return name == o.name && level == o.level && inventory == o.inventory && SameValue(pet, o.pet) &&
               motto == o.motto;
    }
};

struct Shared {
    std::shared_ptr<Inventory> left, right;
    std::string a, b;
    // Looks at contents alone: whether left and right are one object or two equal ones does not
    // affect the result. The tool test checks the sharing through the reference ids in the dump.
    bool operator==(const Shared& o) const {
        return SameValue(left, o.left) && SameValue(right, o.right) && a == o.a && b == o.b;
    }
};

struct Team {
    Pet first, second, third;
    std::vector<std::shared_ptr<Pet>> bench;
    bool operator==(const Team& o) const {
        // The sizes are compared first, so that the loop below can index o.bench without running
        // past its end.
        if (!(first == o.first && second == o.second && third == o.third && bench.size() == o.bench.size()))
            return false;
        for (size_t i = 0; i < bench.size(); ++i)
            if (!SameValue(bench[i], o.bench[i])) return false;
        return true;
    }
};

inline Primitives MakePrimitives() {
    // The values sit far from zero to expose a wrong width or sign: 200 does not fit a signed
    // byte, and 18000000000000000000 is above the signed 64-bit maximum of about 9.22e18. 1.5f is
    // exact in binary, so it compares equal without a tolerance. The text literal is split before
    // "c" and "d" because both are hex digits and would otherwise be read as part of the escape
    // before them.
    Primitives p{true, 200, -100, -30000, 60000, -2000000000, 4000000000u, -9000000000000000000LL,
                 18000000000000000000ULL, 1.5f, M_PI, *DateTime::FromParts(2024, 2, 29, 13, 14, 15),
                 "\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9 \xE2\x9C\x93 bear"};
    // FromParts is given no kind, so it is set afterwards.
    p.when.kind = DateTime::Kind::Utc;
    return p;
}

inline Arrays MakeArrays() {
    // The 300-character string needs a length prefix of two bytes, since one byte holds at most
    // 127. The empty string and the empty array test lengths of zero.
    return {{1, -2, 3}, {0.5, -1e300}, {0, 255}, {true, false}, {"ice", std::string(300, 'x'), ""}, {}};
}

// Leaves both the pointer and the optional empty, so a round trip has to keep two kinds of absent
// member.
inline Player MakePlayer() { return {"Ada", 12, {{4, 5}, "bag"}, nullptr, std::nullopt}; }

// Both pointers own the same inventory, so the serializer has a shared object to write once and
// refer to twice. The two strings are equal in value but are separate objects.
inline Shared MakeShared() {
    auto inv = std::make_shared<Inventory>(Inventory{{9}, "shared"});
    return {inv, inv, "twice", "twice"};
}

// Puts nulls on both sides of the one real pet, so a reader that loses or miscounts a null moves
// the pet to another index.
inline Team MakeTeam() {
    return {{"a", 1}, {"b", 2}, {"c", 3}, {nullptr, std::make_shared<Pet>(Pet{"d", 4}), nullptr}};
}

}  // namespace peer

// The strings are the names used in the file, while the pointers say where the values go, so a C++
// field can be renamed without changing the format. A specialization has to be declared before its
// first use, which is why these stand in the header beside the types.
template <>
struct com::velmor::core::nrbf::ClassMap<peer::Primitives> {
    using P = peer::Primitives;
    static constexpr const char* name = "Peer.Primitives";
    static constexpr const char* library = peer::kLibrary;
    static constexpr auto members = std::make_tuple(
        MemberOf("flag", &P::flag), MemberOf("u8", &P::u8), MemberOf("i8", &P::i8), MemberOf("i16", &P::i16),
        MemberOf("u16", &P::u16), MemberOf("i32", &P::i32), MemberOf("u32", &P::u32), MemberOf("i64", &P::i64),
        MemberOf("u64", &P::u64), MemberOf("f32", &P::f32), MemberOf("f64", &P::f64), MemberOf("when", &P::when),
        MemberOf("text", &P::text));
};

template <>
struct com::velmor::core::nrbf::ClassMap<peer::Arrays> {
    using A = peer::Arrays;
    static constexpr const char* name = "Peer.Arrays";
    static constexpr const char* library = peer::kLibrary;
    static constexpr auto members =
        std::make_tuple(MemberOf("ints", &A::ints), MemberOf("doubles", &A::doubles), MemberOf("bytes", &A::bytes),
                        MemberOf("flags", &A::flags), MemberOf("names", &A::names), MemberOf("empty", &A::empty));
};

template <>
struct com::velmor::core::nrbf::ClassMap<peer::Inventory> {
    static constexpr const char* name = "Peer.Inventory";
    static constexpr const char* library = peer::kLibrary;
    static constexpr auto members =
        std::make_tuple(MemberOf("slots", &peer::Inventory::slots), MemberOf("label", &peer::Inventory::label));
};

// Pet is used by value and through a pointer, in Player and in Team, and this one map serves both.
template <>
struct com::velmor::core::nrbf::ClassMap<peer::Pet> {
    static constexpr const char* name = "Peer.Pet";
    static constexpr const char* library = peer::kLibrary;
    static constexpr auto members = std::make_tuple(MemberOf("name", &peer::Pet::name), MemberOf("age", &peer::Pet::age));
};

template <>
struct com::velmor::core::nrbf::ClassMap<peer::Player> {
    using P = peer::Player;
    static constexpr const char* name = "Peer.Player";
    static constexpr const char* library = peer::kLibrary;
    static constexpr auto members =
        std::make_tuple(MemberOf("name", &P::name), MemberOf("level", &P::level), MemberOf("inventory", &P::inventory),
                        MemberOf("pet", &P::pet), MemberOf("motto", &P::motto));
};

// Both pointers are mapped as ordinary members; nothing here marks them as shared.
template <>
struct com::velmor::core::nrbf::ClassMap<peer::Shared> {
    using S = peer::Shared;
    static constexpr const char* name = "Peer.Shared";
    static constexpr const char* library = peer::kLibrary;
    static constexpr auto members = std::make_tuple(MemberOf("left", &S::left), MemberOf("right", &S::right),
                                                    MemberOf("a", &S::a), MemberOf("b", &S::b));
};

template <>
struct com::velmor::core::nrbf::ClassMap<peer::Team> {
    using T = peer::Team;
    static constexpr const char* name = "Peer.Team";
    static constexpr const char* library = peer::kLibrary;
    static constexpr auto members = std::make_tuple(MemberOf("first", &T::first), MemberOf("second", &T::second),
                                                    MemberOf("third", &T::third), MemberOf("bench", &T::bench));
};
