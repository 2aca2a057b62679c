/*
 * Checks picking and projection together: boxes are placed in a small scene, world points are
 * turned into screen points and back into rays, and the rays are cast against the boxes. The
 * fixture builds one tagged camera whose pose gives simple distances, and most tests aim through
 * it instead of writing rays by hand. Other tests move that camera to the origin, where the
 * expected screen positions can be worked out on paper. The last ones cover which camera counts as
 * the main one and the limits of the screen size.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/world/world_matchers.h"
#include "support/engine_fixture.h"

using namespace engine;
using world_testing::Near;

namespace {

// A camera at (0, 10, -10) looking 45 degrees down at the origin, over a 540 x 960 screen.
class RaycastTest : public testing_support::EngineTest {
protected:
    // Set while the scene loads and owned by its scene object, so it dangles once a test destroys
    // that object.
    Camera* camera = nullptr;

    void SetUp() override {
        LoadTestScene([this] {
            SceneObject* cam = SceneObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->transform().SetPosition({0, 10, -10});
            cam->transform().SetRotation(Quaternion::Euler(45, 0, 0));
            camera = cam->AddComponent<Camera>();
        });
    }
    // Returns the collider rather than the object, since hits are compared with it; the object is
    // reached through gameObject().
    BoxCollider* Box(const char* name, Vector3 at, int layer = 0, Vector3 size = {1, 1, 1}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->layer = layer;
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    // Goes through the screen and back on purpose, so a cast made with this ray also tests both
    // camera conversions.
    Ray RayAt(Vector3 world) const {
        Vector3 sp = camera->WorldToScreenPoint(world);
        return camera->ScreenPointToRay(sp);
    }
};

// The unit boxes cover x from -2.5 to -1.5 and from 1.5 to 2.5, so the last ray, which stays in
// the plane x = 0, passes between them.
TEST_F(RaycastTest, ARayFromTheCameraThroughAScreenPointHitsTheBoxUnderIt) {
    BoxCollider* left = Box("left", {-2, 0, 0});
    BoxCollider* right = Box("right", {2, 0, 0});
    for (BoxCollider* target : {left, right}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(RayAt(target->transform().position()), hit));
        EXPECT_EQ(hit.collider, target);
        EXPECT_EQ(hit.gameObject(), &target->gameObject());
        EXPECT_EQ(hit.transform, &target->transform());
        // It enters through the top or the front face, facing the camera.
        EXPECT_LT(Vector3::Dot(hit.normal, RayAt(target->transform().position()).direction), 0.f);
        // The distance counts from the near plane, where the ray starts, not from the camera. A
        // slanted ray covers slightly more than nearClipPlane before that plane, which the
        // tolerance absorbs.
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.point, camera->transform().position()) -
                                      camera->nearClipPlane, 0.05f);
    }
    // Between the two boxes there is nothing.
    EXPECT_FALSE(Physics::Raycast(RayAt({0, 0, 0})));
}

TEST_F(RaycastTest, MaskedOutLayersInactiveObjectsAndFarBoxesAreNotHit) {
    LayerMask::SetLayerName(8, "Ice");
    const int ice = LayerMask::NameToLayer("Ice");
    ASSERT_EQ(ice, 8);
    struct Case {
        const char* what;
        int layer;
        int mask;
        float maxDistance;
        bool active, enabled, expectHit;
    };
    // Apart from the layer, mask and distance under test, each case is the same shot. The camera
    // is about 14.1 units from the origin and the ray meets the box's edge about 0.7 earlier, so a
    // limit of 5 falls short and 20 reaches it.
    const Case cases[] = {
        {"default layers", 0, Physics::DefaultRaycastLayers, Physics::Infinity, true, true, true},
        {"ice mask, ice box", ice, LayerMask::GetMask({"Ice"}), Physics::Infinity, true, true, true},
        {"ice mask, default box", 0, LayerMask::GetMask({"Ice"}), Physics::Infinity, true, true, false},
        {"ignore raycast layer", 2, Physics::DefaultRaycastLayers, Physics::Infinity, true, true, false},
        {"beyond max distance", 0, ~0, 5.f, true, true, false},
        {"within max distance", 0, ~0, 20.f, true, true, true},
        {"inactive object", 0, ~0, Physics::Infinity, false, true, false},
        {"disabled collider", 0, ~0, Physics::Infinity, true, false, false},
    };
    for (const auto& c : cases) {
        BoxCollider* box = Box(c.what, {0, 0, 0}, c.layer);
        box->gameObject().SetActive(c.active);
        box->SetEnabled(c.enabled);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(RayAt({0, 0, 0}), hit, c.maxDistance, c.mask), c.expectHit) << c.what;
        // Every case puts its box at the origin, so one left behind would be hit by the next
        // case's ray. Destroying at once avoids having to run a frame.
        DestroyImmediate(&box->gameObject());
    }
}

TEST_F(RaycastTest, TheNearestOfSeveralBoxesAlongTheRayIsHit) {
    Box("far", {0, 0, 0});
    // Halfway between the camera and the origin, so it lies on the same ray. It is created second,
    // so returning the first box made would fail.
    BoxCollider* nearBox = Box("near", {0, 5, -5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(RayAt({0, 0, 0}), hit));
    EXPECT_EQ(hit.collider, nearBox);
    // A masked-out box in front does not hide the one behind.
    nearBox->gameObject().layer = 2;
    // No mask is passed, and the default one leaves out layer 2, so the ray goes on to the far
    // box.
    ASSERT_TRUE(Physics::Raycast(RayAt({0, 0, 0}), hit));
    EXPECT_EQ(hit.gameObject()->name, "far");
}

TEST_F(RaycastTest, BoxesFollowTheirObjectsRotationScaleAndCentre) {
    BoxCollider* box = Box("turned", {0, 0, 10});
    box->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    box->transform().SetLocalScale({4, 1, 1});
    // With a height of 1 and a vertical scale of 1 the box now spans y from 0 to 1, which puts its
    // top at 1.
    box->center = {0, 0.5f, 0};
    RaycastHit hit;
    // Straight down from above, 1.2 units along the box's own long axis: still on it (half length 2).
    const Vector3 along = box->transform().right() * 1.2f + Vector3{0, 0, 10};
    // At 45 degrees the offset is about 0.85 in x and -0.85 in z. A box with its rotation ignored
    // would reach only 0.5 in z, and one with its scale ignored only 0.5 along its axis, so both
    // mistakes would miss.
    ASSERT_TRUE(Physics::Raycast(Ray(along + Vector3{0, 5, 0}, Vector3::down()), hit));
    EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);  // centre lifted by half a unit
    EXPECT_TRUE(Near(hit.normal, Vector3::up()));
    // The same distance across the box misses (half width 0.5).
    const Vector3 across = box->transform().forward() * 1.2f + Vector3{0, 0, 10};
    EXPECT_FALSE(Physics::Raycast(Ray(across + Vector3{0, 5, 0}, Vector3::down())));
    // A ray without a direction hits nothing.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 10}, {0, 0, 0})));
}

TEST_F(RaycastTest, ARayStartingInsideABoxHitsItsFarSide) {
    Box("around", {0, 0, 0}, 0, {2, 2, 2});
    RaycastHit hit;
    // The box spans -1 to 1, so the ray leaves it at x = 1 after one unit. The normal points
    // outwards and therefore along the ray, unlike a hit from outside, where the two oppose each
    // other.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::right()), hit));
    EXPECT_NEAR(hit.distance, 1.f, 1e-5f);
    EXPECT_TRUE(Near(hit.normal, Vector3::right()));
}

TEST_F(RaycastTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Each layer is one bit, so layers 0 and 4 together give 17.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}), (1 << 0) | (1 << 4));
    EXPECT_EQ(LayerMask::GetMask({"Nope"}), 0);
    EXPECT_TRUE(Logged("LayerMask: unknown layer \"Nope\""));
    // A mask has 32 bits, for layers 0 to 31. Naming layer 32 registers nothing, so the lookup
    // afterwards gives -1.
    LayerMask::SetLayerName(32, "Out");
    EXPECT_EQ(LayerMask::NameToLayer("Out"), -1);
}

TEST_F(RaycastTest, WorldAndScreenPointsRoundTripInBothProjections) {
    const Vector3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, -1, 5}};
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        for (Vector3 p : points) {
            // The z of the screen point carries the depth, without which the way back could not
            // tell points on the same pixel apart.
            Vector3 sp = camera->WorldToScreenPoint(p);
            EXPECT_TRUE(Near(camera->ScreenToWorldPoint(sp), p, 1e-3f)) << p << (ortho ? " ortho" : " persp");
            // The ray through that pixel passes through the point.
            Ray r = camera->ScreenPointToRay(sp);
            // The length along the ray at which it comes closest to p. If the point there equals
            // p, the ray runs through it.
            const float along = Vector3::Dot(p - r.origin, r.direction);
            EXPECT_TRUE(Near(r.GetPoint(along), p, 1e-3f));
        }
    }
}

TEST_F(RaycastTest, TheScreenCentreLooksAlongTheCameraAndFieldOfViewSetsTheEdges) {
    const Vector3 centre{Screen::width() / 2.f, Screen::height() / 2.f, 0};
    EXPECT_TRUE(Near(camera->ScreenPointToRay(centre).direction, camera->transform().forward()));
    // A camera at the origin looking along +z with a 90 degree view: the top edge at distance 1 is y = 1.
    camera->transform().SetPosition({});
    camera->transform().SetRotation(Quaternion::identity());
    camera->fieldOfView = 90.f;
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({centre.x, static_cast<float>(Screen::height()), 1}), {0, 1, 1}));
    camera->orthographic = true;
    camera->orthographicSize = 4.f;
    // The size is half the view's height, so the top left corner is 4 up and 4 * 0.5625 = 2.25 to
    // the left. Depth only moves the point forward.
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({0, static_cast<float>(Screen::height()), 2}), {-4 * camera->aspect(), 4, 2}));
    // Orthographic rays are parallel, so even the corner pixel looks straight ahead.
    EXPECT_TRUE(Near(camera->ScreenPointToRay({0, 0, 0}).direction, Vector3::forward()));
    EXPECT_FLOAT_EQ(camera->aspect(), 540.f / 960.f);
}

// A wide screen narrows the view up to the camera's limit; screen points, rays and the drawn
// projection all agree on it.
TEST_F(RaycastTest, AWideScreenNarrowsTheViewUpToItsLimit) {
    struct Case {
        int width, height;
        float zoom;  // how much larger the scene is drawn than with the plain field of view
    };
    // The expected zoom is the aspect divided by 9/16, capped at 1.7. For 720 x 960 that is 0.75 *
    // 16 / 9 = 1.33; 1280 x 1000 would give 2.28 and 3000 x 800 would give 6.67, so both stop at
    // the cap.
    const Case cases[] = {{540, 960, 1.f}, {720, 960, 0.75f * 16.f / 9.f}, {1280, 1000, 1.7f}, {3000, 800, 1.7f}};
    camera->transform().SetPosition({});
    camera->transform().SetRotation(Quaternion::identity());
    camera->fieldOfView = 90.f;
    camera->maxWideZoom = 1.7f;
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        const Vector3 top = camera->WorldToScreenPoint({0, 1, 1});  // 45 degrees up
        // Without zoom this point lies on the top edge. At 720 x 960 it moves to 480 + 480 * 1.33
        // = 1120, above the screen, which is fine because the conversion does not clip.
        EXPECT_NEAR(top.y - c.height / 2.f, c.height / 2.f * c.zoom, 0.5f) << c.width << " x " << c.height;
        const Vector3 sp{c.width * 0.8f, c.height * 0.3f, 4.f};
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(sp)), sp, 1e-2f));
        // What is drawn lands on the same pixel the screen maths names.
        const Vector3 p{0.7f, -0.4f, 3.f};
        const Matrix4 m = camera->projectionMatrix();  // column-major
        // One row of the matrix times (p, 1). The camera is unrotated at the origin, so p needs no
        // view transform first. Row 2, the depth, is not needed for a pixel.
        auto clip = [&](int row) { return m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row]; };
        const float clipX = clip(0), clipY = clip(1), clipW = clip(3);
        const Vector3 drawn = camera->WorldToScreenPoint(p);
        // After the division by w the visible range is -1 to 1, which this maps to 0 to width.
        EXPECT_NEAR((clipX / clipW + 1.f) * 0.5f * c.width, drawn.x, 0.5f);
        EXPECT_NEAR((clipY / clipW + 1.f) * 0.5f * c.height, drawn.y, 0.5f);
    }
    camera->maxWideZoom = 1.f;
    Screen::SetSize(1280, 1000);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 1, 1}).y, 1000.f, 0.5f) << "no limit set: the plain field of view";
}

TEST_F(RaycastTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), camera);
    Camera* other = SceneObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), camera);  // first in the scene
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    other->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The engine keeps the list as cameras come and go: no walk of the scene finds them.
    other->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), other);
    // Being enabled again puts this camera behind the other one, although it comes first in the
    // scene. Its tag then brings it back to the front.
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), other) << "the first one enabled, now that none is tagged";
    camera->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), camera);
    DestroyImmediate(&camera->gameObject());
    EXPECT_EQ(Camera::main(), other) << "a destroyed camera is gone at once";
    Destroy(&other->gameObject());
    // Destroy gets a frame to take effect before the check, where DestroyImmediate above needed
    // none.
    engine().RunFrame();
    EXPECT_EQ(Camera::main(), nullptr);
}

// Uses no fixture, so it makes its own engine. Each dimension is raised to 1 separately, which
// also keeps width over height from dividing by zero.
TEST(ScreenTest, SizeDefaultsToPortraitAndRefusesZero) {
    Engine e;  // a fresh engine restores the default size
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
