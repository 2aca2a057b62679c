#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/nrbf/nrbf_graph.h"
#include "core/nrbf/nrbf_reader.h"
#include "nrbf_bytes.h"

namespace {

namespace nrbf = com::velmor::core::nrbf;
using nrbf_test::Bytes;

struct Node {
    std::shared_ptr<Node> next;
};
struct Wrapper {
    std::string label;
};

}  // namespace

template <>
struct com::velmor::core::nrbf::ClassMap<Node> {
    static constexpr const char* name = "Game.Node";
    static constexpr const char* library = "Game";
    static constexpr auto members = std::make_tuple(MemberOf("next", &Node::next));
};
template <>
struct com::velmor::core::nrbf::ClassMap<Wrapper> {
    static constexpr const char* name = "Game.Wrapper";
    static constexpr const char* library = "Game";
    static constexpr auto members = std::make_tuple(MemberOf("label", &Wrapper::label));
};

namespace {

struct Malformed {
    const char* what;
    Bytes file;
    std::size_t offset;
    const char* message;  // a part of the error text
};

std::vector<Malformed> MalformedFiles() {
    const std::size_t h = Bytes::Header().size();  // 17
    std::vector<Malformed> cases;
    cases.push_back({"empty", Bytes{}, 0, "empty file"});
    cases.push_back({"wrong header", Bytes{}.u8(5).i32(1), 0, "the first record must be the serialization header"});
    cases.push_back({"wrong version", Bytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0), 9, "unsupported format version 2.0"});
    cases.push_back({"truncated header", Bytes{}.u8(0).i32(1).raw({1, 2}), 5, "file ends early"});
    cases.push_back({"no end record", Bytes::Header().u8(6).i32(1).str("x"), h + 7, "file ends early"});
    {
        Bytes b = Bytes::Header();
        b.u8(6).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x08});  // 2^31
        cases.push_back({"string length of 2^31", b, h + 5, "larger than 2^31-1"});
    }
    {
        Bytes b = Bytes::Header();
        b.u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).str("short");
        cases.push_back({"string past the end", b, h + 5, "runs past the end of the file"});
    }
    cases.push_back({"primitive array of 2^31-1", Bytes::Header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).End(), h + 5,
                     "longer than the rest of the file"});
    cases.push_back({"null run of 2^31-1 elements", Bytes::Header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).End(),
                     h + 5, "values, the limit"});
    cases.push_back({"negative array length", Bytes::Header().u8(16).i32(1).i32(-5).End(), h + 5, "is negative"});
    cases.push_back({"member count of 2^31-1", Bytes::Header().u8(4).i32(1).str("X").i32(0x7FFFFFFF).End(), h + 7,
                     "larger than the rest of the file"});
    {
        Bytes b = Bytes::Header();
        for (int i = 0; i < 100; ++i) b.u8(16).i32(i + 1).i32(1);  // arrays inside arrays
        cases.push_back({"nesting too deep", b, h + 65 * 9, "deeper than 64"});
    }
    cases.push_back({"reference to nothing", Bytes::Header().u8(16).i32(1).i32(1).u8(9).i32(7).End(), h + 9,
                     "reference to object 7, which the file never defines"});
    cases.push_back({"root missing", Bytes::Header(3).u8(6).i32(1).str("a").End(), 1, "root object 3"});
    cases.push_back({"id used twice", Bytes::Header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").End(), h + 7,
                     "object id 1 is used twice"});
    cases.push_back({"class of an unknown library", Bytes::Header().NodeClass(1).End(), h + 39,
                     "names library 100"});
    cases.push_back({"class metadata never given", Bytes::Header().u8(1).i32(1).i32(9).End(), h + 5,
                     "class metadata of object 9"});
    cases.push_back({"invalid UTF-8", Bytes::Header().u8(6).i32(1).u8(2).raw({0xC3, 0x28}).End(), h + 6,
                     "not valid UTF-8"});
    cases.push_back({"null run past the array", Bytes::Header().u8(16).i32(1).i32(2).u8(13).u8(3).End(), h + 9,
                     "passes the end of the array"});
    cases.push_back({"null run outside an array",
                     Bytes::Header().Library(2, "Game").u8(5).i32(1).str("C").i32(1).str("m").u8(2).i32(2).u8(13).u8(2).End(),
                     h + 28, "outside an array"});
    cases.push_back({"unknown record", Bytes::Header().u8(99).End(), h, "unknown record type 99"});
    cases.push_back({"remoting record", Bytes::Header().u8(21).End(), h, "MethodCall record where an object record"});
    cases.push_back({"bad member type", Bytes::Header().u8(4).i32(1).str("C").i32(1).str("m").u8(9).End(), h + 13,
                     "invalid member type 9"});
    cases.push_back({"bad primitive type", Bytes::Header().u8(15).i32(1).i32(1).u8(18).End(), h + 9,
                     "invalid primitive type 18"});
    cases.push_back({"rank of 0", Bytes::Header().u8(7).i32(1).u8(0).i32(0).End(), h + 6, "array rank 0"});
    return cases;
}

TEST(NrbfReaderTest, EachMalformedFileGivesOneClearErrorAtItsOffset) {
    for (const Malformed& c : MalformedFiles()) {
        SCOPED_TRACE(c.what);
        try {
            nrbf::ReadDocument(c.file.b);
            ADD_FAILURE() << "accepted";
        } catch (const nrbf::NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.offset(), c.offset) << e.what();
        }
    }
}

TEST(NrbfReaderTest, EveryCutOfAValidFileIsRefusedCleanly) {
    Wrapper w{"a label of some length"};
    auto bytes = nrbf::SerializeGraph(w);
    ASSERT_EQ(nrbf::DeserializeGraph<Wrapper>(bytes).label, w.label);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
        EXPECT_THROW(nrbf::DeserializeGraph<Wrapper>(cut), nrbf::NrbfError) << n;
    }
}

TEST(NrbfReaderTest, LimitsAreCheckedBeforeAllocating) {
    nrbf::ReaderLimits small;
    small.maxValues = 10;
    small.maxBytes = 64;
    auto many = Bytes::Header().u8(15).i32(1).i32(11).u8(2).raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).End();
    EXPECT_THROW(nrbf::ReadDocument(many.b, small), nrbf::NrbfError);
    auto few = Bytes::Header().u8(15).i32(1).i32(5).u8(2).raw({1, 2, 3, 4, 5}).End();
    EXPECT_NO_THROW(nrbf::ReadDocument(few.b, small));
    std::vector<std::uint8_t> big(65, 0);
    try {
        nrbf::ReadDocument(big, small);
        ADD_FAILURE();
    } catch (const nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than the limit of 64"), std::string::npos);
    }
}

TEST(NrbfReaderTest, NullRunsFillObjectArrays) {
    auto file = Bytes::Header().u8(16).i32(1).i32(300).u8(14).i32(299).u8(6).i32(2).str("last").End();
    auto doc = nrbf::ReadDocument(file.b);
    const auto& array = std::get<nrbf::ArrayObject>(doc.Find(1)->body);
    ASSERT_EQ(array.elements.size(), 300u);
    EXPECT_EQ(array.elements[298].kind, nrbf::Value::Kind::Null);
    EXPECT_EQ(array.elements[299].kind, nrbf::Value::Kind::Reference);
    EXPECT_EQ(std::get<nrbf::StringObject>(doc.Find(2)->body).value, "last");
}

// The format allows loops; only the typed reading, which builds owning pointers, refuses them.
TEST(NrbfReaderTest, ACycleOfReferencesReadsAsADocumentButNotAsAType) {
    auto file = Bytes::Header().Library(100, "Game, Version=1.0.0.0").NodeClass(1).u8(9).i32(2).u8(1).i32(2).i32(1)
                    .u8(9).i32(1).End();
    auto doc = nrbf::ReadDocument(file.b);
    EXPECT_EQ(doc.objects.size(), 2u);
    try {
        nrbf::DecodeGraph<Node>(doc);
        ADD_FAILURE() << "a loop was built";
    } catch (const nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("a cycle of references"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("root.next.next"), std::string::npos) << e.what();
    }
    // A chain without a loop loads, however the library's version reads.
    auto chain = Bytes::Header().Library(100, "Game, Version=9.9.9.9").NodeClass(1).u8(9).i32(2).u8(1).i32(2).i32(1)
                     .u8(10).End();
    Node n = nrbf::DeserializeGraph<Node>(chain.b);
    ASSERT_TRUE(n.next);
    EXPECT_FALSE(n.next->next);
}

TEST(NrbfReaderTest, TypesNotRegisteredForTheRequestedTypeAreNeverBuilt) {
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
        std::size_t offset;
    };
    std::vector<Case> cases;
    cases.push_back({"root of another class",
                     Bytes::Header().Library(2, "Evil").u8(5).i32(1).str("Evil.Payload").i32(1).str("label").u8(1)
                         .i32(2).u8(6).i32(3).str("rm -rf").End(),
                     "Evil.Payload (Evil), a type not registered here (expected Game.Wrapper)", 27});
    cases.push_back({"right name, other library",
                     Bytes::Header().Library(2, "Other").u8(5).i32(1).str("Game.Wrapper").i32(1).str("label").u8(1)
                         .i32(2).u8(6).i32(3).str("x").End(),
                     "a type not registered here", 28});
    cases.push_back({"member of the wrong kind",
                     Bytes::Header().Library(2, "Game").u8(5).i32(1).str("Game.Wrapper").i32(1).str("label").u8(0)
                         .u8(8).i32(2).i32(5).End(),
                     "root.label holds a primitive, expected a string", 27});
    cases.push_back({"string root", Bytes::Header().u8(6).i32(1).str("plain").End(), "which is not a Game.Wrapper", 17});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            nrbf::DeserializeGraph<Wrapper>(c.file.b);
            ADD_FAILURE() << "accepted";
        } catch (const nrbf::NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.offset(), c.offset) << e.what();  // the offending object's record
        }
    }
}

}  // namespace
