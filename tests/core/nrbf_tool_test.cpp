// bear-rescue-nrbf, run as the program it is.
#include <gtest/gtest.h>

#include <fstream>

#include "child_process.h"
#include "core/nrbf/nrbf_graph.h"
#include "nrbf_malformed_files.h"
#include "nrbf_peer_graphs.h"
#include "support/temp_folder.h"

namespace {

namespace nrbf = com::velmor::core::nrbf;
using core_test::RunChild;
using nrbf_test::Bytes;

// Returns the full path, ready to be passed to the tool. The stream is a temporary that closes at
// the end of its statement, so the bytes are written out before a child process opens the file.
// Binary mode keeps newline bytes unchanged.
std::string Save(const testing_support::TempFolder& folder, const std::string& name,
                 const std::vector<std::uint8_t>& bytes) {
    std::string path = folder.File(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(NrbfToolTest, BadUsageExitsWithTwo) {
    // No arguments, a command without its file, an unknown command, and one file too many.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"dump"}, {"show", "x"}, {"dump", "a", "b"}}) {
        // The build must define BEAR_NRBF_TOOL as the path of the program. It goes first, in the
        // place of argv[0].
        std::vector<std::string> argv{BEAR_NRBF_TOOL};
        argv.insert(argv.end(), args.begin(), args.end());
        auto r = RunChild(argv);
        EXPECT_EQ(r.exitCode, 2) << args.size();
        EXPECT_NE(r.err.find("usage: bear-rescue-nrbf dump FILE"), std::string::npos);
        // The usage text belongs on the error stream, so a caller that reads standard output gets
        // nothing to mistake for a dump.
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(NrbfToolTest, EachMalformedFileIsOneLineWithItsOffsetAndExitOne) {
    testing_support::TempFolder folder;
    int n = 0;
    for (const auto& c : nrbf_test::MalformedFiles()) {
        SCOPED_TRACE(c.what);
        // The counter gives every case its own file, so the path in an error line belongs to one
        // case.
        std::string path = Save(folder, "bad" + std::to_string(n++) + ".bin", c.file.b);
        auto r = RunChild({BEAR_NRBF_TOOL, "dump", path});
        EXPECT_EQ(r.exitCode, 1);
        // The file must be refused before anything is printed; half a dump followed by an error
        // would fail here.
        EXPECT_TRUE(r.out.empty()) << r.out;
        std::string prefix = "bear-rescue-nrbf: " + path + ": at byte " + std::to_string(c.offset) + ": ";
        // rfind with position 0 matches at the very start or not at all, so nothing may come
        // before the program's name.
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means one error line, even for files in which more than one thing could be
        // reported.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A file that cannot be found takes the same form and exit code as a malformed one, with
    // offset 0 because nothing was read.
    auto missing = RunChild({BEAR_NRBF_TOOL, "dump", folder.File("absent.bin")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "bear-rescue-nrbf: " + folder.File("absent.bin") + ": at byte 0: no such file\n");
}

// A file that claims billions of elements is refused before it costs memory; one at the limit
// is shown within a bounded amount.
TEST(NrbfToolTest, HostileSizesStayWithinBoundedMemory) {
    testing_support::TempFolder folder;
    // Both files are 32 bytes long, since a run states its nulls as a count. What differs is the
    // claimed number: 2^31-1 is refused and 2,000,000 is shown.
    auto nulls = Bytes::Header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).End();
    auto bigNulls = Bytes::Header().u8(16).i32(1).i32(2'000'000).u8(14).i32(2'000'000).End();
    for (const auto& [name, file, exitCode] : std::vector<std::tuple<std::string, Bytes, int>>{
             {"billions.bin", nulls, 1}, {"millions.bin", bigNulls, 0}}) {
        auto r = RunChild({BEAR_NRBF_TOOL, "dump", Save(folder, name, file.b)});
        EXPECT_EQ(r.exitCode, exitCode) << name << r.err;
        // The peak of the child process in KiB, so the bound is 320 MiB. It applies to the refused
        // file as well as to the one that is dumped.
        EXPECT_LT(r.maxResidentKiB, 320 * 1024) << name;
    }
}

TEST(NrbfToolTest, ShowsMembersTypesValuesAndReferences) {
    testing_support::TempFolder folder;
    auto r = RunChild({BEAR_NRBF_TOOL, "dump", Save(folder, "shared.bin", nrbf::SerializeGraph(peer::MakeShared()))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Both members name the one inventory object.
    EXPECT_NE(r.out.find("{\"name\": \"left\", \"type\": \"Class Peer.Inventory\", \"typeLibrary\": \"nrbf_peer, "
                         "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\", \"value\": {\"$ref\": 3}}"),
              std::string::npos)
        << r.out;
    // The id must be the same 3 as for left; two equal inventories written separately would have
    // two ids.
    EXPECT_NE(r.out.find("{\"name\": \"right\", \"type\": \"Class Peer.Inventory\", \"typeLibrary\": \"nrbf_peer, "
                         "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\", \"value\": {\"$ref\": 3}}"),
              std::string::npos);
    // The slots are an array object of their own, and its single element 9 comes from MakeShared.
    EXPECT_NE(r.out.find("\"kind\": \"array\", \"shape\": \"Single\", \"lengths\": [1], \"elementType\": "
                         "\"Primitive Int32\", \"elements\": [9]"),
              std::string::npos);
    EXPECT_NE(r.out.find("{\"offset\": 0, \"type\": \"SerializedStreamHeader\"}"), std::string::npos);

    auto p = peer::MakePrimitives();
    // A quote, a backslash and a control character are the three kinds that JSON does not allow
    // bare inside a string.
    p.text = "quote \" back\\slash \x01";
    auto prim = RunChild({BEAR_NRBF_TOOL, "dump", Save(folder, "prim.bin", nrbf::SerializeGraph(p))});
    ASSERT_EQ(prim.exitCode, 0) << prim.err;
    // The 64-bit number must come out digit for digit, though it is past 2^53, where a double no
    // longer holds every integer. The ticks are units of 100 ns, of which 13:14:15 makes up 47655
    // * 10,000,000 = 476,550,000,000.
    for (const char* part : {"\"value\": \"quote \\\" back\\\\slash \\u0001\"",
                             "{\"name\": \"u64\", \"type\": \"Primitive UInt64\", \"value\": 18000000000000000000}",
                             "{\"name\": \"i8\", \"type\": \"Primitive SByte\", \"value\": -100}",
                             "{\"name\": \"flag\", \"type\": \"Primitive Boolean\", \"value\": true}",
                             "\"value\": {\"dateTime\": \"2024-02-29T13:14:15.0000000\", \"ticks\": "
                             "638448092550000000, \"kind\": \"Utc\"}"})
        EXPECT_NE(prim.out.find(part), std::string::npos) << part << "\n" << prim.out;
}

}  // namespace
