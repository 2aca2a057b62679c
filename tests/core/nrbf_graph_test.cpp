/*
 * Sends object graphs through the writer and back through the reader and expects the same values,
 * the same sharing of objects and the same errors for graphs that do not fit. Plain cases go
 * through RoundTrip. Others stop halfway at the Document, either to count the records written or
 * to alter class definitions and members before the bytes are made. That split shows which side
 * refuses: WriteDocument rejects a graph at odds with itself, DeserializeGraph one at odds with
 * the requested type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/nrbf/nrbf_graph.h"
#include "nrbf_peer_graphs.h"

namespace {

namespace nrbf = com::velmor::core::nrbf;

// The type is deduced from the argument and asked for again on reading, so a mismatch between the
// two sides cannot come from the test.
template <class T>
T RoundTrip(const T& value) {
    return nrbf::DeserializeGraph<T>(nrbf::SerializeGraph(value));
}

// A list of lists used to save "successfully" in a form neither this reader nor .NET loads back;
// it is refused at compile time.
static_assert(!nrbf::Encodable<std::vector<std::vector<std::int32_t>>>);
static_assert(!nrbf::Encodable<std::vector<std::vector<std::string>>>);
static_assert(nrbf::Encodable<std::vector<std::int32_t>>);
static_assert(nrbf::Encodable<std::vector<std::string>>);

TEST(NrbfGraphTest, EveryShapeOfGraphComesBackEqual) {
    EXPECT_EQ(RoundTrip(peer::MakePrimitives()), peer::MakePrimitives());
    EXPECT_EQ(RoundTrip(peer::MakeArrays()), peer::MakeArrays());
    EXPECT_EQ(RoundTrip(peer::MakePlayer()), peer::MakePlayer());
    EXPECT_EQ(RoundTrip(peer::MakeTeam()), peer::MakeTeam());
    EXPECT_EQ(RoundTrip(std::string()), "");
    EXPECT_EQ(RoundTrip(std::vector<std::string>{}), std::vector<std::string>{});
    // The largest unsigned value has its top bit set and would come back as a different number if
    // it were cut short.
    EXPECT_EQ(RoundTrip(std::uint64_t{std::numeric_limits<std::uint64_t>::max()}),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(RoundTrip(true), true);

    auto player = peer::MakePlayer();
    player.pet = std::make_shared<peer::Pet>(peer::Pet{"Bo", 3});
    player.motto = "";  // an empty text is not a missing one
    EXPECT_EQ(RoundTrip(player), player);
}

TEST(NrbfGraphTest, OneObjectReferredToTwiceComesBackAsOneObject) {
    auto shared = RoundTrip(peer::MakeShared());
    ASSERT_TRUE(shared.left);
    // The pointers are compared and not the contents, since two equal copies would pass a
    // comparison by value.
    EXPECT_EQ(shared.left.get(), shared.right.get());
    EXPECT_EQ(shared.left->label, "shared");

    peer::Team team = peer::MakeTeam();
    auto pet = std::make_shared<peer::Pet>(peer::Pet{"twin", 9});
    // The same pet stands on both sides of a null, so sharing must hold inside a list and the null
    // must keep its place.
    team.bench = {pet, nullptr, pet};
    auto back = RoundTrip(team);
    ASSERT_EQ(back.bench.size(), 3u);
    EXPECT_EQ(back.bench[0].get(), back.bench[2].get());
    EXPECT_FALSE(back.bench[1]);
}

TEST(NrbfGraphTest, EdgeValuesSurviveExactly) {
    peer::Primitives p = peer::MakePrimitives();
    // -0.0 compares equal to 0.0, so the equality check cannot see a lost sign; signbit does that
    // below.
    p.f64 = -0.0;
    p.f32 = std::numeric_limits<float>::infinity();
    p.i64 = std::numeric_limits<std::int64_t>::min();
    p.when.kind = com::velmor::core::DateTime::Kind::Local;
    // The explicit length of 10 keeps the text beyond its zero byte. With 20,010 bytes the length
    // passes 16,383, the most that two bytes of seven bits can hold.
    p.text = std::string("nul\0inside", 10) + std::string(20000, 'y');  // a three-byte length
    auto back = RoundTrip(p);
    EXPECT_EQ(back, p);
    EXPECT_TRUE(std::signbit(back.f64));
    peer::Arrays a;
    // NaN is not equal to itself, so it is kept out of the graph that is compared as a whole and
    // tested with isnan.
    a.doubles = {std::nan("")};
    EXPECT_TRUE(std::isnan(RoundTrip(a).doubles.at(0)));
}

TEST(NrbfGraphTest, TheWriterLaysOutClassesOnceAndNullsInRuns) {
    peer::Team team = peer::MakeTeam();
    team.bench.assign(300, nullptr);
    // The one pet at index 150 splits the nulls into runs of 150 and 149. Either fits the one-byte
    // count of the short run record.
    team.bench[150] = std::make_shared<peer::Pet>(peer::Pet{"mid", 1});
    auto bytes = nrbf::SerializeGraph(team);
    auto doc = nrbf::ReadDocument(bytes);
    int classDefinitions = 0, classReuses = 0, nullRuns = 0, singleNulls = 0;
    for (const auto& r : doc.records) {
        classDefinitions += r.type == nrbf::RecordType::ClassWithMembersAndTypes;
        classReuses += r.type == nrbf::RecordType::ClassWithId;
        nullRuns += r.type == nrbf::RecordType::ObjectNullMultiple256;
        singleNulls += r.type == nrbf::RecordType::ObjectNull;
    }
    EXPECT_EQ(classDefinitions, 2);  // Team and Pet
    EXPECT_EQ(classReuses, 3);       // second, third and the pet on the bench
    EXPECT_EQ(nullRuns, 2);          // 150 before, 149 after
    EXPECT_EQ(singleNulls, 0);
    EXPECT_EQ(RoundTrip(team), team);
}

// A file of an older or newer layout: a member the file lacks keeps its default, one the type
// lacks is passed over.
TEST(NrbfGraphTest, MembersAreMatchedByName) {
    nrbf::Document doc = nrbf::EncodeGraph(peer::Pet{"Rex", 7});
    ASSERT_EQ(doc.classes.size(), 1u);
    // Renaming the second member makes the file lack "age" and hold an unknown "weight". The 7
    // must then be passed over, not assigned by position, and age stays 0.
    doc.classes[0].memberNames[1] = "weight";
    auto pet = nrbf::DeserializeGraph<peer::Pet>(nrbf::WriteDocument(doc));
    EXPECT_EQ(pet.name, "Rex");
    EXPECT_EQ(pet.age, 0);
}

TEST(NrbfGraphTest, InconsistentGraphsAndEmptyRootsAreRefused) {
    EXPECT_THROW(nrbf::SerializeGraph(std::shared_ptr<peer::Pet>()), nrbf::NrbfError);
    nrbf::Document doc = nrbf::EncodeGraph(peer::MakePlayer());
    // No object has the id 999, so the writer must refuse the reference instead of writing one
    // that leads nowhere.
    for (auto& object : doc.objects)
        if (auto* c = std::get_if<nrbf::ClassObject>(&object.body)) c->members[0] = nrbf::Value::Reference(999);
    EXPECT_THROW(nrbf::WriteDocument(doc), nrbf::NrbfError);
    // The graph is encoded afresh so that the second refusal cannot come from the damaged
    // references of the first.
    doc = nrbf::EncodeGraph(peer::MakePlayer());
    for (auto& object : doc.objects)
        if (auto* c = std::get_if<nrbf::ClassObject>(&object.body)) c->members[1] = nrbf::Value::Real(nrbf::PrimitiveType::Double, 1);
    EXPECT_THROW(nrbf::WriteDocument(doc), nrbf::NrbfError);
}

TEST(NrbfGraphTest, PrimitiveMembersMustHoldTheirOwnType) {
    nrbf::Document doc = nrbf::EncodeGraph(peer::Pet{"Rex", 7});
    // The declared type and the value are changed together, so the document agrees with itself and
    // can be written. The refusal then comes from the typed reading, although 7 would fit an
    // Int32.
    doc.classes[0].memberTypes[1].primitive = nrbf::PrimitiveType::Int64;
    for (auto& object : doc.objects)
        if (auto* c = std::get_if<nrbf::ClassObject>(&object.body)) c->members[1] = nrbf::Value::Signed(nrbf::PrimitiveType::Int64, 7);
    try {
        nrbf::DeserializeGraph<peer::Pet>(nrbf::WriteDocument(doc));
        ADD_FAILURE();
    } catch (const nrbf::NrbfError& e) {
        EXPECT_STREQ(e.what(), "root.age holds Int64, expected Int32");
    }
    // A root value follows the same rule: an Int32 is not widened to the Int64 asked for.
    EXPECT_THROW(nrbf::DeserializeGraph<std::int64_t>(nrbf::SerializeGraph(std::int32_t{1})), nrbf::NrbfError);
}

}  // namespace
