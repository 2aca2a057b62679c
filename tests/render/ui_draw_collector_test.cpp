/*
 * Each test builds a small canvas tree inside LoadTestScene, calls UiDrawCollector::Collect() and
 * compares the returned draw list with fixed values. Collect takes no arguments: it reads the
 * objects of the loaded scene, so a later change to a widget shows up only in the next call. The
 * fixture sets one screen size, which lets the tests state rectangles as plain numbers.
 * ShapeForSprite needs no scene and is tested separately from a table of sprite names.
 */
#include <gtest/gtest.h>

#include "engine/camera/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render/ui_draw_collector.h"
#include "support/engine_fixture.h"

namespace {

using engine::SceneObject;
using render::UiDraw;
using render::UiDrawCollector;
using render::UiShape;

class UiDrawCollectorTest : public testing_support::EngineTest {
protected:
    // The expected rectangles depend on this size. A 200 x 100 image in the middle starts at x =
    // (540 - 200) / 2 = 170 and y = (960 - 100) / 2 = 430.
    UiDrawCollectorTest() { engine::Screen::SetSize(540, 960); }
    SceneObject* CanvasWith(int order) {
        SceneObject* c = SceneObject::Create("Canvas");
        c->AddComponent<engine::Canvas>()->sortingOrder = order;
        return c;
    }
    // Sets only a size, so the image sits in the middle of its canvas. The returned pointer is for
    // changing the image further before the next Collect; the tests never delete it.
    engine::Image* ImageIn(SceneObject* parent, const char* name, engine::Color color = engine::Color::white()) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {200.f, 100.f};
        auto* image = o->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
};

TEST_F(UiDrawCollectorTest, StacksByCanvasOrderThenHierarchy) {
    LoadTestScene([&] {
        // The canvas that must be drawn last is created first, so plain creation order would fail
        // the test. Expected are green and blue from order 0, in the order they were added, then
        // red from order 5.
        SceneObject* top = CanvasWith(5);
        SceneObject* bottom = CanvasWith(0);
        ImageIn(top, "Top", {1.f, 0.f, 0.f});
        ImageIn(bottom, "Under", {0.f, 1.f, 0.f});
        ImageIn(bottom, "Over", {0.f, 0.f, 1.f});
    });
    const auto draws = UiDrawCollector::Collect();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].color.g, 1.f);
    EXPECT_EQ(draws[1].color.b, 1.f);
    EXPECT_EQ(draws[2].color.r, 1.f);
    EXPECT_EQ(draws[0].rect, (engine::Rect{170.f, 430.f, 200.f, 100.f})) << "centred on the screen";
}

TEST_F(UiDrawCollectorTest, AlphaIncludesCanvasGroupsAndInvisibleWidgetsAreSkipped) {
    engine::CanvasGroup* group = nullptr;
    LoadTestScene([&] {
        SceneObject* canvas = CanvasWith(0);
        group = canvas->AddComponent<engine::CanvasGroup>();
        group->alpha = 0.5f;
        // The image's own alpha and the group's are multiplied: 0.8 x 0.5 = 0.4 is the alpha
        // expected in the draw.
        ImageIn(canvas, "Half", {1.f, 1.f, 1.f, 0.8f});
        // Fully transparent, so it must give no draw although it is a live widget. The next image
        // has no canvas above it and must be left out too, which leaves one draw of three images.
        ImageIn(canvas, "TouchBlock", engine::Color::clear());
        ImageIn(SceneObject::Create("No canvas"), "Loose");
    });
    auto draws = UiDrawCollector::Collect();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].color.a, 0.4f);
    // Changed after the scene was loaded: the second Collect must use the new group alpha, and 0.8
    // x 0 = 0 removes the last draw.
    group->alpha = 0.f;
    EXPECT_TRUE(UiDrawCollector::Collect().empty());
}

TEST_F(UiDrawCollectorTest, ImagesCarryTheirFillAndTextsTheirWords) {
    LoadTestScene([&] {
        SceneObject* canvas = CanvasWith(0);
        engine::Image* bar = ImageIn(canvas, "Bar");
        bar->filled = true;
        bar->fillMethod = engine::FillMethod::Radial360;
        // Deliberately beyond full: the draw must carry 1, so whoever draws it gets a fraction
        // that is already limited.
        bar->fillAmount = 1.5f;
        engine::Image* empty = ImageIn(canvas, "Empty");
        empty->filled = true;
        empty->fillAmount = 0.f;
        SceneObject* label = SceneObject::Create("Level", canvas);
        label->AddComponent<engine::RectTransform>();
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Level 3";
        text->fontSize = 40;
        text->alignment = engine::TextAnchor::MiddleCenter;
        // Its text is never set. Of the four widgets on this canvas only "Bar" and "Level" may
        // appear, in that order, which the indices below rely on.
        SceneObject::Create("Blank", canvas)->AddComponent<engine::Text>();
    });
    const auto draws = UiDrawCollector::Collect();
    ASSERT_EQ(draws.size(), 2u) << "an empty fill and an empty text draw nothing";
    EXPECT_TRUE(draws[0].filled);
    EXPECT_EQ(draws[0].fillMethod, engine::FillMethod::Radial360);
    EXPECT_EQ(draws[0].fillAmount, 1.f);
    EXPECT_EQ(draws[1].kind, UiDraw::Kind::Text);
    EXPECT_EQ(draws[1].text, "Level 3");
    EXPECT_EQ(draws[1].fontSize, 40);
    EXPECT_EQ(draws[1].alignment, engine::TextAnchor::MiddleCenter);
}

TEST_F(UiDrawCollectorTest, AButtonThatCannotBeUsedLooksFaded) {
    engine::Button* button = nullptr;
    LoadTestScene([&] {
        engine::Image* image = ImageIn(CanvasWith(0), "Next");
        button = image->gameObject().AddComponent<engine::Button>();
    });
    // The button is still usable here, so the image's white must come through unchanged; this is
    // the reference for the faded colour.
    EXPECT_EQ(UiDrawCollector::Collect()[0].color, glm::vec4(1.f));
    button->interactable = false;
    const auto faded = UiDrawCollector::Collect()[0].color;
    // Both brightness and opacity must drop, but by how much is left open, so the exact tint can
    // change without breaking the test.
    EXPECT_LT(faded.r, 1.f);
    EXPECT_LT(faded.a, 1.f);
}

struct SpriteCase {
    const char* name;
    UiShape shape;
};
// Runs once for each name and shape pair below. The empty name stands for an image without a
// sprite name and must give the plain rectangle.
class SpriteShapes : public ::testing::TestWithParam<SpriteCase> {};
TEST_P(SpriteShapes, PickADrawnShape) { EXPECT_EQ(UiDrawCollector::ShapeForSprite(GetParam().name), GetParam().shape); }
INSTANTIATE_TEST_SUITE_P(Names, SpriteShapes,
                         ::testing::Values(SpriteCase{"", UiShape::Rectangle}, SpriteCase{"Button", UiShape::RoundedRectangle},
                                           SpriteCase{"UISprite", UiShape::RoundedRectangle},
                                           SpriteCase{"Circle", UiShape::Ellipse}, SpriteCase{"Knob", UiShape::Ellipse}));

}  // namespace

namespace {

// Covers pixels with and without preserveAspect, a texture without pixels and no texture. The 40 x
// 10 picture is 4:1, so in a 200 x 100 box it keeps the width and gets the height 200 / 4 = 50.
// Centring it moves the lower edge up by (100 - 50) / 2 = 25, from 430 to 455.
TEST_F(UiDrawCollectorTest, ATexturedImageCarriesItsPixelsAndKeepsTheirProportionsWhenAsked) {
    auto wide = std::make_shared<engine::Texture>();
    wide->width = 40;
    wide->height = 10;
    // Four bytes per pixel, so 40 x 10 pixels need 1600 bytes. The other texture keeps its pixel
    // array empty, which is what makes it count as not ready.
    wide->rgba.assign(40 * 10 * 4, 255);
    auto empty = std::make_shared<engine::Texture>();
    struct Case {
        std::shared_ptr<engine::Texture> texture;
        bool preserveAspect;
        bool textured;
        engine::Rect rect;
    };
    // The image is 200 x 100 in the screen's middle (170, 430).
    const Case cases[] = {
        {wide, false, true, {170.f, 430.f, 200.f, 100.f}},
        {wide, true, true, {170.f, 455.f, 200.f, 50.f}},  // 4:1 fitted, centred
        {empty, true, false, {170.f, 430.f, 200.f, 100.f}},  // no pixels yet: the plain shape
        {nullptr, true, false, {170.f, 430.f, 200.f, 100.f}},
    };
    // Every case loads its scene anew. Expecting exactly one draw also shows that the image of the
    // previous case is gone.
    for (const Case& c : cases) {
        LoadTestScene([&] {
            engine::Image* image = ImageIn(CanvasWith(0), "Video");
            image->texture = c.texture;
            image->preserveAspect = c.preserveAspect;
        });
        const auto draws = UiDrawCollector::Collect();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].texture != nullptr, c.textured);
        EXPECT_EQ(draws[0].rect, c.rect);
    }
}

}  // namespace
