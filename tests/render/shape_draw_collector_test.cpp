/*
 * Builds small scenes of shapes, animators and particles and checks the draw list that the
 * collector makes from them. Each test loads a scene, calls Collect and reads matrices, colours
 * and flags, without drawing anything. The list's order matters: solid shapes come first,
 * see-through ones and soft shadows follow, and shapes marked to lie on top end it. Tests index
 * into the list by that order, with solid shapes in the order in which they were created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render/glm_math.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/visual/shape_renderer.h"
#include "render/shape_draw_collector.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vector3;

// Where the matrix puts the point (0, 0, 0); the w of 1 is what lets the translation take part.
glm::vec3 Origin(const glm::mat4& m) { return glm::vec3(m * glm::vec4(0.f, 0.f, 0.f, 1.f)); }

class ShapeDrawCollectorTest : public testing_support::EngineTest {
protected:
    // The position is set after parenting and is a world position, so a child is placed without
    // regard to where its parent stands.
    ShapeRenderer* Add(const char* name, Vector3 at, Color color = Color::white(), SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<ShapeRenderer>();
        r->color = color;
        return r;
    }
    // Passes an identity matrix for the camera; with it a larger z counts as farther away, which
    // the sorting test relies on.
    std::vector<render::ShapeDraw> Collect(float time = 0.f) { return collector.Collect(glm::mat4(1.f), time); }
    render::ShapeDrawCollector collector;
};

TEST_F(ShapeDrawCollectorTest, PlacesTheUnitShapeByTransformOffsetAndSize) {
    ShapeRenderer* r = nullptr;
    LoadTestScene([&] {
        r = Add("Chunk", {1.f, 2.f, 3.f});
        r->offset = {0.f, 0.5f, 0.f};
        r->size = {2.f, 1.f, 4.f};
        r->gameObject().transform().SetLocalScale({2.f, 2.f, 2.f});
    });
    auto draws = Collect();
    ASSERT_EQ(draws.size(), 1u);
    // The offset is scaled along with the object: 2 + 0.5 * 2 = 3 in y.
    EXPECT_EQ(Origin(draws[0].model), glm::vec3(1.f, 3.f, 3.f)) << "offset is in the object's scaled space";
    // A w of 0 makes this a direction, free of position: half the unit shape gives 0.5 * 2 (size)
    // * 2 (scale) = 2 along x.
    EXPECT_EQ(glm::vec3(draws[0].model * glm::vec4(0.5f, 0.f, 0.f, 0.f)), glm::vec3(2.f, 0.f, 0.f));
    // A sinking chunk is drawn where its transform now is.
    r->gameObject().transform().SetPosition({1.f, 1.5f, 3.f});
    EXPECT_EQ(Origin(Collect()[0].model).y, 2.5f);
}

TEST_F(ShapeDrawCollectorTest, SkipsHiddenInactiveClearAndFlatShapes) {
    LoadTestScene([&] {
        Add("Hidden", {})->visible = false;
        Add("Clear", {})->color = Color::clear();
        Add("Inactive", {})->gameObject().SetActive(false);
        // A box without height has nothing to show, whereas the plane below has the same zero
        // height and must be kept.
        Add("Flat", {})->size = {1.f, 0.f, 1.f};
        ShapeRenderer* plane = Add("Water", {});
        plane->shape = ShapeRenderer::Shape::Plane;
        plane->size = {5.f, 0.f, 5.f};
        Add("Disabled", {})->SetEnabled(false);
    });
    auto draws = Collect();
    ASSERT_EQ(draws.size(), 1u) << "only the water plane, which is flat by nature";
    EXPECT_EQ(draws[0].shape, ShapeRenderer::Shape::Plane);
}

TEST_F(ShapeDrawCollectorTest, SeeThroughShapesComeLastFromFarToNear) {
    LoadTestScene([&] {
        // Created near, solid, far, so the expected order can't come from creation; the colours
        // tell the two panes apart afterwards.
        Add("Near glass", {0.f, 0.f, 2.f})->color = {1.f, 0.f, 0.f, 0.5f};
        Add("Solid", {0.f, 0.f, 1.f});
        Add("Far glass", {0.f, 0.f, 9.f})->color = {0.f, 1.f, 0.f, 0.5f};
    });
    auto draws = Collect();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FALSE(draws[0].transparent);
    EXPECT_TRUE(draws[1].transparent);
    EXPECT_EQ(draws[1].color.g, 1.f) << "the far one first";
    EXPECT_EQ(draws[2].color.r, 1.f);
}

TEST_F(ShapeDrawCollectorTest, MaterialColourAndFillShowOnTheStrip) {
    ShapeRenderer* strip = nullptr;
    LoadTestScene([&] {
        strip = Add("GroundBar", {});
        strip->color = {0.2f, 0.2f, 0.2f};
        strip->material = std::make_shared<engine::Material>("Strip");
    });
    EXPECT_FALSE(Collect()[0].fills);
    EXPECT_EQ(Collect()[0].color, glm::vec4(0.2f, 0.2f, 0.2f, 1.f)) << "no _Color: the renderer's colour";
    // Without a name SetColor sets the material's main colour, which from then on wins over the
    // renderer's own.
    strip->material->SetColor(Color{0.f, 0.5f, 0.f});
    strip->material->SetFloat("colorFill", 1.4f);
    strip->material->SetFloat("center", -2.5f);
    strip->material->SetColor("_FillColor", Color{1.f, 1.f, 0.f});
    const auto d = Collect()[0];
    EXPECT_EQ(d.color, glm::vec4(0.f, 0.5f, 0.f, 1.f));
    EXPECT_TRUE(d.fills);
    EXPECT_EQ(d.fillAmount, 1.f) << "clamped";
    // Unlike the amount, which is cut from 1.4 to 1, the centre is a position and passes through
    // as it is.
    EXPECT_EQ(d.fillCenter, -2.5f);
    EXPECT_EQ(d.fillColor, glm::vec4(1.f, 1.f, 0.f, 1.f));
}

TEST_F(ShapeDrawCollectorTest, AnAnimatorPosesEveryShapeBelowItAroundItsOwnOrigin) {
    SceneObject* bear = nullptr;
    LoadTestScene([&] {
        bear = SceneObject::Create("Bear");
        bear->transform().SetPosition({5.f, 0.f, 5.f});
        bear->AddComponent<engine::Animator>();
        Add("Head", {5.f, 1.f, 5.f}, Color::white(), bear);
        Add("Feet", {5.f, 0.f, 5.f}, Color::white(), bear);
        Add("Buoy", {0.f, 0.f, 0.f});
    });
    // The rest pose, taken before rowing starts, is what the movement is measured against.
    const auto still = Collect(0.f);
    bear->GetComponent<engine::Animator>()->SetBool("row", true);
    float headMoved = 0.f, feetMoved = 0.f;
    // Samples 20 moments from 0.1 to 1.05 s and keeps the largest shift, because a rocking figure
    // can pass through its rest pose at any single moment.
    for (int i = 0; i < 20; ++i) {
        const auto d = Collect(0.05f * i + 0.1f);
        headMoved = std::max(headMoved, glm::length(Origin(d[0].model) - Origin(still[0].model)));
        feetMoved = std::max(feetMoved, glm::length(Origin(d[1].model) - Origin(still[1].model)));
        EXPECT_EQ(Origin(d[2].model), glm::vec3(0.f)) << "shapes outside the figure stay put";
    }
    EXPECT_GT(headMoved, 0.1f) << "the head rocks while rowing";
    // The feet stand at the figure's origin, so they hardly move. Turned about the world's origin,
    // some 7 units away, they would swing widely.
    EXPECT_LT(feetMoved, 0.05f) << "the figure rocks on its own origin, not the world's";
}

// Picks out the soft shadows and keeps their order, so tests needn't know where in the list they
// fall.
std::vector<render::ShapeDraw> ShadowsIn(const std::vector<render::ShapeDraw>& draws) {
    std::vector<render::ShapeDraw> out;
    for (const auto& d : draws)
        if (d.softShadow) out.push_back(d);
    return out;
}

// A caster's soft shadow lands on the highest surface below it that takes shadows (else the
// sea at zero), pushed along the light and fainter the higher the caster is.
TEST_F(ShapeDrawCollectorTest, SoftShadowsFallOnTheSurfaceBelowAlongTheLight) {
    struct Case {
        const char* what;
        Vector3 caster;
        bool overFloe;
        float surface;
    };
    // The floe is 0.2 thick around y = 0.1, so its top is at 0.2, and it reaches from -1 to 1 in x
    // and z. A caster at x = 2 misses it, and one at y = 0.1 is under its top, so both shadows
    // fall to the sea at 0.
    const Case cases[] = {
        {"over open sea", {3.f, 0.5f, 0.f}, false, 0.f},
        {"on the floe", {0.f, 0.5f, 0.f}, true, 0.2f},
        {"high over the floe", {0.f, 2.f, 0.f}, true, 0.2f},
        {"beside the floe", {2.f, 0.5f, 0.f}, true, 0.f},
        {"below the floe's top", {0.f, 0.1f, 0.f}, true, 0.f},
    };
    const glm::vec3 light = render::ShapeDrawCollector::LightDirection();
    float lastAlpha = 2.f;
    for (const Case& c : cases) {
        LoadTestScene([&] {
            ShapeRenderer* bear = Add("Bear", c.caster);
            // Only the bear gets a shadow radius; the floe receives but casts nothing, hence the
            // single shadow expected in each case.
            bear->shadowRadius = 0.4f;
            if (c.overFloe) {
                ShapeRenderer* floe = Add("Floe", {0.f, 0.1f, 0.f});
                floe->size = {2.f, 0.2f, 2.f};
                floe->receivesShadows = true;
            }
        });
        const auto shadows = ShadowsIn(Collect());
        ASSERT_EQ(shadows.size(), 1u) << c.what;
        const render::ShapeDraw& d = shadows[0];
        const glm::vec3 at = Origin(d.model);
        // The shadow floats 0.012 above its surface so that the two don't lie in the same plane.
        EXPECT_NEAR(at.y, c.surface + 0.012f, 1e-4f) << c.what;
        // The fall sets the sideways shift: light.x / -light.y is the shift per unit fallen. From
        // 0.5 to the floe's top is 0.3, from 2 it is 1.8, so the higher bear's shadow lands six
        // times as far off.
        const float drop = c.caster.y - c.surface;
        EXPECT_NEAR(at.x, c.caster.x + light.x / -light.y * drop, 1e-4f) << c.what;
        EXPECT_NEAR(at.z, c.caster.z + light.z / -light.y * drop, 1e-4f) << c.what;
        EXPECT_TRUE(d.transparent);
        EXPECT_GT(d.color.a, 0.f);
        // Compares with the case just before it, the same floe from lower down, so these two rows
        // must stay next to each other in the table.
        if (std::string(c.what) == "high over the floe") {
            EXPECT_LT(d.color.a, lastAlpha) << "fainter from higher up";
        }
        lastAlpha = d.color.a;
    }
}

TEST_F(ShapeDrawCollectorTest, ShapesDrawnOnTopComeAfterEverythingAndCastNoShadow) {
    LoadTestScene([&] {
        // Created first and nearest, so only its flag can put it at the end of the list; its
        // shadow radius must be ignored.
        ShapeRenderer* held = Add("Held", {0.f, 0.f, 1.f});
        held->drawOnTop = true;
        held->shadowRadius = 0.5f;
        Add("Glass", {0.f, 0.f, 9.f})->color = {0.f, 1.f, 0.f, 0.5f};
        Add("Rock", {0.f, 0.f, 5.f})->shadowRadius = 0.3f;
    });
    const auto draws = Collect();
    ASSERT_EQ(draws.size(), 4u) << "three shapes and the rock's shadow";
    EXPECT_TRUE(draws.back().onTop);
    EXPECT_EQ(std::count_if(draws.begin(), draws.end(), [](const auto& d) { return d.onTop; }), 1);
    EXPECT_EQ(ShadowsIn(draws).size(), 1u);
}

TEST_F(ShapeDrawCollectorTest, BevelsSwellAndShadowsAreSetUpAndThePlainLookDropsThem) {
    LoadTestScene([&] {
        ShapeRenderer* chunk = Add("Chunk", {});
        // The bevel cut is expected as a share of each side: 0.06 / 0.3 = 0.2 in y, but only about
        // 0.02 along the 2.92 side. That keeps the edge equally wide on a stretched shape.
        chunk->size = {2.92f, 0.3f, 0.92f};
        chunk->bevel = 0.06f;
        chunk->shadowRadius = 0.5f;
        ShapeRenderer* sea = Add("Sea", {0.f, -1.f, 0.f});
        sea->shape = ShapeRenderer::Shape::Plane;
        sea->size = {60.f, 1.f, 60.f};
        sea->waves = 0.03f;
        // The same waves as the sea on a plane of default size, so only the size can account for
        // the different grids.
        ShapeRenderer* cell = Add("Cell", {0.f, -1.f, 0.f});
        cell->shape = ShapeRenderer::Shape::Plane;
        cell->waves = 0.03f;
    });
    auto draws = Collect();
    // Three solid shapes in creation order, then the chunk's shadow, which is see-through and so
    // comes last.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_NEAR(draws[0].bevelCut.x, 0.06f / 2.92f, 1.f / 256.f);
    EXPECT_NEAR(draws[0].bevelCut.y, 0.2f, 1.f / 256.f);
    EXPECT_NEAR(draws[0].bevelCut.z, 0.06f / 0.92f, 1.f / 256.f);
    EXPECT_EQ(draws[1].waves, 0.03f);
    EXPECT_TRUE(draws[1].gridDenseCentre) << "the wide sea";
    EXPECT_FALSE(draws[2].gridDenseCentre) << "one cell";
    EXPECT_GE(draws[2].gridDivisions, 2) << "a cell swells too";
    EXPECT_LT(draws[2].gridDivisions, draws[1].gridDivisions) << "on fewer squares than the whole sea";
    EXPECT_EQ(ShadowsIn(draws).size(), 1u);

    // The same scene is collected again, so what changes comes from the setting alone: shadow,
    // bevel, waves and grid all go.
    collector.SetPlainLook(true);
    draws = Collect();
    ASSERT_EQ(draws.size(), 3u) << "no shadow";
    EXPECT_EQ(draws[0].bevelCut, glm::vec3(0.f));
    EXPECT_EQ(draws[1].waves, 0.f);
    EXPECT_EQ(draws[1].gridDivisions, 0);
}

TEST_F(ShapeDrawCollectorTest, LiveParticlesBecomeColouredFlakes) {
    engine::ParticleSystem* confetti = nullptr;
    LoadTestScene([&] {
        confetti = SceneObject::Create("Confetti")->AddComponent<engine::ParticleSystem>();
        // The burst must wait for Play, so that the empty list can be checked first.
        confetti->playOnCreate = false;
        confetti->loop = false;
        confetti->burstCount = 30;
        confetti->emissionRate = 0.f;
        confetti->startSize = 0.2f;
        confetti->randomColors = {Color{1.f, 0.f, 0.f}, Color{0.f, 0.f, 1.f}};
    });
    RunFrames(2);
    EXPECT_TRUE(Collect().empty());
    confetti->Play();
    RunFrames(10);
    auto draws = Collect();
    // Compared with the count of living particles rather than the burst of 30, so the check holds
    // even if some have ended.
    ASSERT_EQ(static_cast<int>(draws.size()), confetti->particleCount());
    ASSERT_GT(draws.size(), 0u);
    for (const auto& d : draws) {
        EXPECT_TRUE(d.color.r == 1.f || d.color.b == 1.f);
        // The determinant is the flake's volume and doesn't change as it spins; abs drops a
        // mirrored sign. Sides of 1, 0.6 and 0.08 times the size 0.2 give a cube root of about
        // 0.073.
        EXPECT_NEAR(std::cbrt(std::abs(glm::determinant(glm::mat3(d.model)))), 0.2f * std::cbrt(0.6f * 0.08f), 1e-3f);
    }
}

}  // namespace
