/*
 * Feeds the reader hand-built files and checks what it refuses, with which words and at which
 * offset. Bytes appends records one by one, so a test can write files that the serializer would
 * not. ReadDocument covers the format and the limits on size and values, and gives a Document of
 * objects linked by id. DeserializeGraph and DecodeGraph go on to build C++ types from it, where
 * cycles, depth, built size and class names are checked. Some graphs are therefore valid as
 * documents and still refused as types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/nrbf/nrbf_graph.h"
#include "core/nrbf/nrbf_reader.h"
#include "nrbf_bytes.h"
#include "nrbf_malformed_files.h"

namespace {

namespace nrbf = com::velmor::core::nrbf;
using nrbf_test::Bytes;
using nrbf_test::MalformedFiles;

// A node owns the next one, which makes it the smallest type that can form a chain or a loop.
struct Node {
    std::shared_ptr<Node> next;
};
struct Wrapper {
    std::string label;
};

}  // namespace

// A template can be specialized only in a namespace that encloses it, so the unnamed namespace is
// closed around these maps. They stand before the tests because a specialization must be declared
// before its first use.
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

TEST(NrbfReaderTest, EachMalformedFileGivesOneClearErrorAtItsOffset) {
    for (const nrbf_test::Malformed& c : MalformedFiles()) {
        SCOPED_TRACE(c.what);
        try {
            nrbf::ReadDocument(c.file.b);
            ADD_FAILURE() << "accepted";
        } catch (const nrbf::NrbfError& e) {
            // The message needs only to contain the expected words, while the offset has to match
            // exactly.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.offset(), c.offset) << e.what();
        }
    }
}

TEST(NrbfReaderTest, EveryCutOfAValidFileIsRefusedCleanly) {
    Wrapper w{"a label of some length"};
    auto bytes = nrbf::SerializeGraph(w);
    // The whole file must load first, or the refusals of its cuts would prove nothing.
    ASSERT_EQ(nrbf::DeserializeGraph<Wrapper>(bytes).label, w.label);
    // The cuts run from no bytes at all to one byte short of the whole, so a missing end record is
    // covered too.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
        EXPECT_THROW(nrbf::DeserializeGraph<Wrapper>(cut), nrbf::NrbfError) << n;
    }
}

TEST(NrbfReaderTest, LimitsAreCheckedBeforeAllocating) {
    nrbf::ReaderLimits small;
    // Three records (header, array, end) and one object, then room for five elements.
    small.maxValues = 3 * nrbf::ReaderLimits::kRecordValues + nrbf::ReaderLimits::kObjectValues + 5;
    small.maxBytes = 64;
    // Eleven elements are six more than the budget allows. The file has 39 bytes and stays under
    // maxBytes, so the limit on values is what refuses it.
    auto many = Bytes::Header().u8(15).i32(1).i32(11).u8(2).raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).End();
    EXPECT_THROW(nrbf::ReadDocument(many.b, small), nrbf::NrbfError);
    auto few = Bytes::Header().u8(15).i32(1).i32(5).u8(2).raw({1, 2, 3, 4, 5}).End();
    EXPECT_NO_THROW(nrbf::ReadDocument(few.b, small));
    // One byte over the limit of 64. The content is no valid file either, so the message shows
    // that the size is judged first.
    std::vector<std::uint8_t> big(65, 0);
    try {
        nrbf::ReadDocument(big, small);
        ADD_FAILURE();
    } catch (const nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than the limit of 64"), std::string::npos);
    }
}

// A small file that names one large text many times must not build it each time without end.
TEST(NrbfReaderTest, ObjectsNamedManyTimesAreBuiltWithinLimits) {
    // The text is stored once as object 2, and the other 499 elements refer to it. The file takes
    // about 12.5 KB, but a list of strings needs a copy for each element: 500 * 10,000 bytes.
    Bytes file = Bytes::Header().u8(17).i32(1).i32(500).u8(6).i32(2).str(std::string(10000, 'z'));
    for (int i = 1; i < 500; ++i) file.u8(9).i32(2);
    file.End();
    ASSERT_LT(file.size(), 15'000u);
    nrbf::ReaderLimits limits;
    // 1 MiB is 1,048,576 bytes, room for about 104 of the texts. The 8 MiB set below is enough for
    // the full 5,000,000, so the same file then loads.
    limits.maxBuiltBytes = 1u << 20;
    try {
        nrbf::DeserializeGraph<std::vector<std::string>>(file.b, limits);
        ADD_FAILURE() << "built 5 MB from a file of 12 KB";
    } catch (const nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("grow past the limit"), std::string::npos) << e.what();
    }
    limits.maxBuiltBytes = 8u << 20;
    EXPECT_EQ(nrbf::DeserializeGraph<std::vector<std::string>>(file.b, limits).size(), 500u);
}

TEST(NrbfReaderTest, NullRunsFillObjectArrays) {
    // One record stands for the 299 nulls at indexes 0 to 298, and the text takes the last place.
    // 299 is too large for a one-byte count, so the run uses the form with four bytes.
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
    // Object 1 refers to object 2, which refers back to object 1. As a document these are just two
    // objects with ids.
    auto file = Bytes::Header().Library(100, "Game, Version=1.0.0.0").NodeClass(1).u8(9).i32(2).u8(1).i32(2).i32(1)
                    .u8(9).i32(1).End();
    auto doc = nrbf::ReadDocument(file.b);
    EXPECT_EQ(doc.objects.size(), 2u);
    try {
        nrbf::DecodeGraph<Node>(doc);
        ADD_FAILURE() << "a loop was built";
    } catch (const nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("a cycle of references"), std::string::npos) << e.what();
        // The path names the place where the loop closes: root.next is object 2 and root.next.next
        // would be object 1 again.
        EXPECT_NE(std::string(e.what()).find("root.next.next"), std::string::npos) << e.what();
    }
    // A chain without a loop loads, however the library's version reads.
    auto chain = Bytes::Header().Library(100, "Game, Version=9.9.9.9").NodeClass(1).u8(9).i32(2).u8(1).i32(2).i32(1)
                     .u8(10).End();
    Node n = nrbf::DeserializeGraph<Node>(chain.b);
    ASSERT_TRUE(n.next);
    EXPECT_FALSE(n.next->next);
}

// Objects written one after another but each holding the next nest when built; the depth is
// bounded there too, so a long chain cannot exhaust the stack.
TEST(NrbfReaderTest, ChainsOfObjectsAreBuiltToABoundedDepth) {
    // Object 1 refers to object 2 whatever the length, so the length must be at least 2. Each
    // later object points to the next id and the last one holds null.
    auto chain = [](int length) {
        Bytes b = Bytes::Header().Library(100, "Game").NodeClass(1).u8(9).i32(2);
        for (int id = 2; id <= length; ++id) {
            b.u8(1).i32(id).i32(1);
            if (id < length) b.u8(9).i32(id + 1);
            else b.u8(10);
        }
        return b.End();
    };
    // Counts the nodes including the root, so the result can be compared directly with the length
    // of the chain.
    auto depth = [](const Node& n) {
        int d = 1;
        for (const Node* p = &n; p->next; p = p->next.get()) ++d;
        return d;
    };
    // 64 levels are still allowed, so the limit includes its own value.
    EXPECT_EQ(depth(nrbf::DeserializeGraph<Node>(chain(64).b)), 64);
    try {
        nrbf::DeserializeGraph<Node>(chain(20'000).b);
        ADD_FAILURE();
    } catch (const nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("nests objects deeper than 64 levels"), std::string::npos) << e.what();
    }
}

// 699,000 empty objects in 7 MB used to take 283 MB: an object's own entry is counted now.
TEST(NrbfReaderTest, ManyEmptyObjectsAreRefusedWithinTheStatedBoundAndBytesAfterTheEndAreAnError) {
    // The first object carries the class definition without members. Each further one is a type
    // byte and two ids, 9 bytes, so the file grows by a fixed step for each object.
    auto emptyObjects = [](int count) {
        Bytes b = Bytes::Header().Library(100, "Game").u8(5).i32(1).str("Empty").i32(0).i32(100);
        for (int id = 2; id <= count; ++id) b.u8(1).i32(id).i32(1);
        return b.End();
    };
    const nrbf::ReaderLimits limits;
    const Bytes hostile = emptyObjects(699'000);
    // The file must be within the size limit, or it would be refused for its length before a value
    // is counted.
    ASSERT_LT(hostile.b.size(), limits.maxBytes);
    try {
        nrbf::ReadDocument(hostile.b);
        ADD_FAILURE() << "read whole";
    } catch (const nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("values, the limit"), std::string::npos) << e.what();
        const std::size_t prefix = emptyObjects(1).b.size() - 1;  // up to the first object without a class record
        // Past the prefix each object takes 9 bytes, so the offset of the error tells how many
        // were read: 9,000 bytes further on means 1,000 objects.
        const std::size_t objectsRead = (e.offset() - prefix) / 9;
        EXPECT_LE(objectsRead * (nrbf::ReaderLimits::kObjectValues + nrbf::ReaderLimits::kRecordValues),
                  limits.maxValues);
    }
    // What the bound allows is read, and its document stays inside it.
    const std::size_t allowed = limits.maxValues / (nrbf::ReaderLimits::kObjectValues + 2 * nrbf::ReaderLimits::kRecordValues);
    const nrbf::Document doc = nrbf::ReadDocument(emptyObjects(static_cast<int>(allowed)).b);
    // Capacity is used because it is the memory the vectors hold, spare room included. The last
    // term adds an id, a position and two pointers for each object.
    const std::size_t held = doc.objects.capacity() * sizeof(nrbf::GraphObject) +
                             doc.records.capacity() * sizeof(nrbf::RecordEntry) +
                             doc.objects.size() * (sizeof(std::int32_t) + sizeof(std::size_t) + 2 * sizeof(void*));
    EXPECT_LE(held, limits.maxValues * sizeof(nrbf::Value)) << "the header's promise of 16 bytes a value";

    Bytes trailing = emptyObjects(3);
    trailing.b.push_back(0);
    try {
        nrbf::ReadDocument(trailing.b);
        ADD_FAILURE() << "a byte after MessageEnd was ignored";
    } catch (const nrbf::NrbfError& e) {
        EXPECT_EQ(std::string(e.what()), "1 bytes after the end of the graph");
        // The error points at the extra byte itself, which is the last one in the file.
        EXPECT_EQ(e.offset(), trailing.b.size() - 1);
    }
}

// The offsets follow from the records before the root: the header takes 17 bytes and a library
// named "Evil" or "Game" 10, which gives 27. "Other" is one letter longer and gives 28, and the
// bare string follows the header directly at 17.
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
    // The class name alone is not enough; the library has to match as well.
    cases.push_back({"right name, other library",
                     Bytes::Header().Library(2, "Other").u8(5).i32(1).str("Game.Wrapper").i32(1).str("label").u8(1)
                         .i32(2).u8(6).i32(3).str("x").End(),
                     "a type not registered here", 28});
    // Here the class and library are right, so the check gets as far as the member and the message
    // gives its path.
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
