// The exchange with a real .NET binary formatter, run by Mono.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "child_process.h"
#include "nrbf_peer_graphs.h"
#include "support/temp_folder.h"

namespace {

namespace nrbf = com::velmor::core::nrbf;
using core_test::RunChild;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    // Binary mode and raw buffer iterators keep line ends and white space as they are. A file that
    // cannot be opened gives an empty vector, which shows up later when it is deserialized.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is closed when the function returns, so the bytes are on file before a child
    // process is started to read them.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Compiles the .NET peer and lets it write its graphs once for the whole suite, since both steps
// start processes. The outcomes are kept in static members and judged in SetUp, ahead of each test
// body.
class NrbfInteropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        mono_ = core_test::FindOnPath("mono");
        std::string mcs = core_test::FindOnPath("mcs");
        if (mono_.empty() || mcs.empty()) return;
        folder_ = new testing_support::TempFolder();
        peer_ = folder_->File("nrbf_peer.exe");
        compile_ = RunChild({mcs, "-nologo", "-out:" + peer_, std::string(BEAR_SOURCE_ROOT) + "/tests/core/peer/nrbf_peer.cs"});
        // The peer is run only if it was compiled. It fills the folder with the <graph>.bin files
        // that the loading tests read.
        if (compile_.exitCode == 0) written_ = RunChild({mono_, peer_, "write", folder_->path()});
    }
    static void TearDownTestSuite() {
        // Deleting is harmless when the suite was skipped, because the pointer is then still null.
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        if (mono_.empty()) GTEST_SKIP() << "Mono (mono-runtime, mono-mcs) is not installed: no .NET peer to exchange with";
        // A failed assertion in SetUp keeps the test body from running, and the child's output is
        // attached because the cause is found only there.
        ASSERT_EQ(compile_.exitCode, 0) << compile_.out << compile_.err;
        ASSERT_EQ(written_.exitCode, 0) << written_.out << written_.err;
    }

    template <class T>
    T LoadPeerFile(const std::string& graph) {
        return nrbf::DeserializeGraph<T>(ReadBytes(folder_->File(graph + ".bin")));
    }
    template <class T>
    void SaveGameFile(const std::string& graph, const T& value) {
        // The .game.bin ending keeps these files apart from the peer's own, so both sets can lie
        // in one folder under the same graph names.
        WriteBytes(folder_->File(graph + ".game.bin"), nrbf::SerializeGraph(value));
    }

    static inline std::string mono_, peer_;
    // A pointer, so that the folder's lifetime is bounded by the suite's set-up and tear-down and
    // not by static destruction at program exit.
    static inline testing_support::TempFolder* folder_ = nullptr;
    static inline core_test::ChildResult compile_, written_;
};

TEST_F(NrbfInteropTest, GraphsWrittenByTheFormatterLoadEqual) {
    EXPECT_EQ(LoadPeerFile<peer::Primitives>("primitives"), peer::MakePrimitives());
    EXPECT_EQ(LoadPeerFile<peer::Arrays>("arrays"), peer::MakeArrays());
    EXPECT_EQ(LoadPeerFile<peer::Player>("nested"), peer::MakePlayer());
    auto shared = LoadPeerFile<peer::Shared>("shared");
    EXPECT_EQ(shared, peer::MakeShared());
    // Tested apart from equality, which two separate objects with equal contents could satisfy.
    EXPECT_EQ(shared.left.get(), shared.right.get()) << "one object written once must load as one object";
    EXPECT_EQ(LoadPeerFile<peer::Team>("team"), peer::MakeTeam());
    EXPECT_EQ(LoadPeerFile<std::string>("string"), "just a string");
    EXPECT_EQ(LoadPeerFile<std::vector<std::int32_t>>("intarray"), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(LoadPeerFile<std::vector<std::string>>("stringarray"), (std::vector<std::string>{"x", "y"}));
    // A bare number as root: the graph then consists of a single boxed value and no class of its
    // own.
    EXPECT_EQ(LoadPeerFile<std::int32_t>("boxedint"), 42);
    EXPECT_EQ(LoadPeerFile<double>("boxeddouble"), 2.25);
}

TEST_F(NrbfInteropTest, GraphsWeWriteLoadEqualInTheFormatter) {
    SaveGameFile("primitives", peer::MakePrimitives());
    SaveGameFile("arrays", peer::MakeArrays());
    SaveGameFile("nested", peer::MakePlayer());
    SaveGameFile("shared", peer::MakeShared());
    SaveGameFile("team", peer::MakeTeam());
    SaveGameFile("string", std::string("just a string"));
    SaveGameFile("intarray", std::vector<std::int32_t>{7, 8, 9});
    SaveGameFile("stringarray", std::vector<std::string>{"x", "y"});
    SaveGameFile("boxedint", std::int32_t{42});
    SaveGameFile("boxeddouble", 2.25);
    // One run checks the whole folder, so it has to come after the last save.
    auto checked = RunChild({mono_, peer_, "check", folder_->path()});
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    // The full text is compared, not just the exit code: a graph the peer passed over would lack
    // its "ok" line, and the order is fixed too.
    EXPECT_EQ(checked.out,
              "ok primitives\nok arrays\nok nested\nok shared\nok team\nok string\nok intarray\nok stringarray\n"
              "ok boxedint\nok boxeddouble\n");
}

// The peer really compares: a graph that differs in one value is reported, not passed.
TEST_F(NrbfInteropTest, ThePeerNoticesADifferentGraph) {
    auto player = peer::MakePlayer();
    // The second slot goes from 5 to 6, and the report must name the path to it, with the expected
    // value before the one found.
    player.inventory.slots[1] = 6;
    // A folder of its own keeps the altered graph from replacing the good nested.game.bin. It
    // holds that one file, and the exact output shows that absent graphs are not reported.
    testing_support::TempFolder other;
    WriteBytes(other.File("nested.game.bin"), nrbf::SerializeGraph(player));
    auto checked = RunChild({mono_, peer_, "check", other.path()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.out, "mismatch nested.inventory.slots[1]: 5 != 6\n");
}

TEST_F(NrbfInteropTest, TheDumpToolShowsFormatterFilesAsJson) {
    // Reads the team file that the peer wrote during set-up, so the tool is tried on real
    // formatter output and not on bytes written by our own serializer.
    auto shown = RunChild({BEAR_NRBF_TOOL, "dump", folder_->File("team.bin")});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_TRUE(shown.err.empty());
    // Only fragments are looked for, so object numbers and layout elsewhere may vary. Among them
    // are a reused class definition and a bench that starts with a null followed by a reference.
    for (const char* part : {"\"class\": \"Peer.Team\"", "\"library\": \"nrbf_peer, Version=0.0.0.0",
                             "{\"name\": \"bench\", \"type\": \"Class Peer.Pet[]\"", "\"type\": \"ClassWithId\"",
                             "\"elementType\": \"Class Peer.Pet\"", "\"elements\": [null, {\"$ref\": "})
        EXPECT_NE(shown.out.find(part), std::string::npos) << part << "\n" << shown.out;
}

}  // namespace
