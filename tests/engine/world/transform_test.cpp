/*
 * Checks that a transform's local and world poses stay consistent through parenting, setters,
 * moves, turns and conversions between spaces. Objects are built from small pose records in an
 * otherwise empty scene, with parents chosen so that the expected results can be worked out by
 * hand. Comparisons with those results allow for rounding. The last test instead replays the same
 * changes on two hierarchies and demands identical matrices, which exposes a world matrix that was
 * not renewed after a change.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/world/world_matchers.h"
#include "support/engine_fixture.h"

using namespace engine;
using world_testing::Near;
using world_testing::SameRotation;

namespace {

// Always a local pose, with angles in degrees. Scale defaults to 1, so a pose that leaves it out
// does not collapse the object to a point.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale{1, 1, 1};
};

class TransformTest : public testing_support::EngineTest {
protected:
    // The parent is given at creation, before the pose is set, so the numbers are read in the
    // parent's space; without a parent they are world values.
    SceneObject* Make(const char* name, Pose p, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->transform().SetLocalPosition(p.position);
        o->transform().SetLocalEulerAngles(p.euler);
        o->transform().SetLocalScale(p.scale);
        return o;
    }
    void SetUp() override { LoadTestScene([] {}); }
};

// The scales are all uniform. Under a turned parent with uneven scale a child would be sheared,
// and no local scale could bring it back to a world scale of 1.
const Pose kParentPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{5, -2, 3}, {0, 90, 0}},
    {{1, 2, 3}, {30, 45, 60}, {2, 2, 2}},
    {{-4, 0, 1}, {0, 0, 180}, {0.5f, 0.5f, 0.5f}},
};

TEST_F(TransformTest, SetParentKeepingTheWorldPoseLeavesTheWorldPoseUnchanged) {
    for (const Pose& pp : kParentPoses) {
        SceneObject* parent = Make("parent", pp);
        SceneObject* child = Make("child", {{1, 2, 3}, {10, 20, 30}});
        // Read while the child is still at the root, as the reference for both moves below.
        const Vector3 pos = child->transform().position();
        const Quaternion rot = child->transform().rotation();
        child->transform().SetParent(&parent->transform(), true);
        EXPECT_EQ(child->transform().parent(), &parent->transform());
        EXPECT_TRUE(Near(child->transform().position(), pos, 1e-3f)) << pp.position;
        EXPECT_TRUE(SameRotation(child->transform().rotation(), rot)) << pp.euler;
        // The child has to take on the inverse of the parent's scale: 0.5 under the parent scaled
        // by 2, and 2 under the one scaled by 0.5.
        EXPECT_TRUE(Near(child->transform().lossyScale(), {1, 1, 1}, 1e-4f));
        // And back to the root, still in place.
        child->transform().SetParent(nullptr, true);
        EXPECT_TRUE(Near(child->transform().position(), pos, 1e-3f));
        // At the root there is no parent left to convert through, so local and world position must
        // agree.
        EXPECT_TRUE(Near(child->transform().localPosition(), pos, 1e-3f));
    }
}

TEST_F(TransformTest, SetParentWithoutKeepingTheWorldPoseKeepsTheLocalPose) {
    SceneObject* parent = Make("parent", {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}});
    SceneObject* child = Make("child", {{0, 0, 1}, {0, 0, 0}});
    // The same local numbers now count in the parent's space, so the child jumps from (0, 0, 1) in
    // the world to a new place.
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(child->transform().localPosition(), {0, 0, 1}));
    // One unit forward of a parent turned right and doubled: two units along +x.
    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(SameRotation(child->transform().rotation(), Quaternion::Euler(0, 90, 0)));
}

TEST_F(TransformTest, PointsAndDirectionsMoveBetweenSpaces) {
    SceneObject* parent = Make("parent", {{1, 0, 0}, {0, 90, 0}, {2, 2, 2}});
    SceneObject* child = Make("child", {{0, 0, 1}, {0, 0, 0}}, parent);
    const Transform& t = child->transform();
    struct Case { Vector3 local, world; };
    // The child sits at (3, 0, 0): one unit forward, doubled, turned onto +x and shifted by 1. Its
    // local (1, 0, 0) is (1, 0, 1) for the parent, (2, 0, 2) when doubled and (2, 0, -2) when
    // turned, which gives (3, 0, -2).
    const Case cases[] = {{{0, 0, 0}, {3, 0, 0}}, {{0, 0, 1}, {5, 0, 0}}, {{1, 0, 0}, {3, 0, -2}}, {{0, 1, 0}, {3, 2, 0}}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(t.TransformPoint(c.local), c.world)) << c.local;
        EXPECT_TRUE(Near(t.InverseTransformPoint(c.world), c.local)) << c.world;
    }
    // Directions turn but do not scale or move; vectors also scale.
    EXPECT_TRUE(Near(t.TransformDirection(Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(t.InverseTransformDirection(Vector3::right()), Vector3::forward()));
    // The parent's scale of 2 shows in the length here, while the direction above kept length 1.
    EXPECT_TRUE(Near(t.TransformVector(Vector3::forward()), {2, 0, 0}));
    EXPECT_TRUE(Near(t.forward(), Vector3::right()));
}

TEST_F(TransformTest, WorldPositionAndRotationSettersWorkThroughTheParent) {
    SceneObject* parent = Make("parent", {{0, 5, 0}, {0, 180, 0}});
    SceneObject* child = Make("child", {}, parent);
    child->transform().SetPosition({1, 1, 1});
    child->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(child->transform().position(), {1, 1, 1}));
    // Relative to the parent the target is (1, -4, 1), and undoing the half turn about y flips x
    // and z.
    EXPECT_TRUE(Near(child->transform().localPosition(), {-1, -4, -1}));
    EXPECT_TRUE(SameRotation(child->transform().rotation(), Quaternion::Euler(0, 90, 0)));
    // The parent already turns by 180 degrees, so the local part is 90 - 180 = -90.
    EXPECT_TRUE(SameRotation(child->transform().localRotation(), Quaternion::Euler(0, -90, 0)));
}

TEST_F(TransformTest, TranslateAndRotateUseTheObjectsOwnAxesUnlessToldOtherwise) {
    SceneObject* o = Make("o", {{0, 0, 0}, {0, 90, 0}});
    // The object's forward axis is world +x after the 90 degree turn, so this step moves it in x,
    // while the next one, in world space, moves it in z.
    o->transform().Translate({0, 0, 1});
    EXPECT_TRUE(Near(o->transform().position(), {1, 0, 0}));
    o->transform().Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(o->transform().position(), {1, 0, 1}));

    SceneObject* r = Make("r", {{0, 0, 0}, {0, 90, 0}});
    r->transform().Rotate({90, 0, 0});  // pitch about its own right (world -z)
    EXPECT_TRUE(Near(r->transform().forward(), Vector3::down()));
    SceneObject* w = Make("w", {{0, 0, 0}, {0, 90, 0}});
    w->transform().Rotate({90, 0, 0}, Space::World);  // about world x: forward (+x) stays
    EXPECT_TRUE(Near(w->transform().forward(), Vector3::right()));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    // The parent is both shifted and turned, so a LookAt that wrote the world rotation as the
    // local one would end up 45 degrees off.
    SceneObject* parent = Make("parent", {{2, 0, 0}, {0, 45, 0}});
    SceneObject* o = Make("o", {{0, 1, 0}, {}}, parent);
    const Vector3 target{-5, 3, 8};
    o->transform().LookAt(target);
    // The object stands at (2, 1, 0) in the world, so forward must point along (-7, 2, 8), brought
    // to length 1.
    EXPECT_TRUE(Near(o->transform().forward(), (target - o->transform().position()).normalized()));
}

TEST_F(TransformTest, HierarchyQueriesFindChildrenAndRoot) {
    SceneObject* root = Make("root", {});
    SceneObject* a = Make("a", {}, root);
    SceneObject* b = Make("b", {}, a);
    EXPECT_EQ(root->transform().childCount(), 1);
    EXPECT_EQ(root->transform().GetChild(0), &a->transform());
    // An index past the last child gives null.
    EXPECT_EQ(root->transform().GetChild(1), nullptr);
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
    EXPECT_EQ(b->transform().root(), &root->transform());
    // A cycle is refused: the parent stays where it was.
    root->transform().SetParent(&b->transform());
    // The root is an ancestor of b, so accepting b as its parent would close a loop that a walk up
    // to the root never leaves.
    EXPECT_EQ(root->transform().parent(), nullptr);
}

// A chain read before every change, so its world matrices are kept between changes, against one
// made afresh with the same changes and read only then: a kept matrix that a change left
// standing shows as a difference.
TEST_F(TransformTest, KeptWorldMatricesFollowEveryChangeOfTheObjectOrAParent) {
    struct Chain {
        SceneObject *top, *middle, *leaf, *elsewhere;
    };
    // Starts from the same poses on each call, so two chains differ only in when their matrices
    // are read.
    const auto make = [&] {
        Chain c;
        c.top = Make("top", kParentPoses[2]);
        c.middle = Make("middle", kParentPoses[1], c.top);
        c.leaf = Make("leaf", {{1, 0, 2}, {10, 0, 0}}, c.middle);
        c.elsewhere = Make("elsewhere", kParentPoses[3]);
        return c;
    };
    using Change = void (*)(Chain&);
    // The changes build on each other, so their order matters: moving the new parent affects the
    // chain only because the entry before it put the middle object there. The lambdas capture
    // nothing, which lets them convert to plain function pointers and run on either chain.
    const std::pair<const char*, Change> changes[] = {
        {"top local position", [](Chain& c) { c.top->transform().SetLocalPosition({3, 1, -2}); }},
        {"top local rotation", [](Chain& c) { c.top->transform().SetLocalRotation(Quaternion::Euler({0, 30, 0})); }},
        {"top local scale", [](Chain& c) { c.top->transform().SetLocalScale({1, 3, 1}); }},
        {"top euler angles", [](Chain& c) { c.top->transform().SetLocalEulerAngles({5, 5, 5}); }},
        {"middle world position", [](Chain& c) { c.middle->transform().SetPosition({0, 4, 0}); }},
        {"middle world rotation", [](Chain& c) { c.middle->transform().SetRotation(Quaternion::Euler({0, 0, 45})); }},
        {"middle turned on its own axes", [](Chain& c) { c.middle->transform().Rotate({0, 15, 0}); }},
        {"middle turned on the world's", [](Chain& c) { c.middle->transform().Rotate({15, 0, 0}, Space::World); }},
        {"middle moved under another parent", [](Chain& c) { c.middle->transform().SetParent(&c.elsewhere->transform()); }},
        {"new parent moved", [](Chain& c) { c.elsewhere->transform().SetLocalPosition({-1, -1, -1}); }},
        {"leaf to the root, local pose kept", [](Chain& c) { c.leaf->transform().SetParent(nullptr, false); }},
    };
    Chain read = make();
    for (size_t k = 0; k < std::size(changes); ++k) {
        // Fills the kept matrices in both directions just before the change. Without this read
        // there would be nothing outdated to find.
        for (SceneObject* o : {read.top, read.middle, read.leaf, read.elsewhere})
            (void)o->transform().InverseTransformPoint(o->transform().position());
        changes[k].second(read);
        Chain fresh = make();
        // Replays everything up to and including change k, since the read chain has gone through
        // all of those by now.
        for (size_t i = 0; i <= k; ++i) changes[i].second(fresh);
        SCOPED_TRACE(changes[k].first);
        // Exact equality works because both chains go through the same operations in the same
        // order, so rounding is the same too.
        EXPECT_EQ(read.leaf->transform().localToWorldMatrix(), fresh.leaf->transform().localToWorldMatrix());
        EXPECT_EQ(read.leaf->transform().worldToLocalMatrix(), fresh.leaf->transform().worldToLocalMatrix());
        // Compared separately, because the last change takes the leaf out of the chain and its
        // matrix then says nothing about the middle object.
        EXPECT_EQ(read.middle->transform().localToWorldMatrix(), fresh.middle->transform().localToWorldMatrix());
    }
}

}  // namespace
