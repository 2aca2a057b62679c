/*
 * Checks what the renderer really puts on the screen by drawing tiny scenes and reading single
 * pixels back. The fixture opens a window and builds a camera looking straight down on one flat
 * strip. Each test then changes the strip's material, visibility or size, or lays a UI image over
 * it, and asks for a colour. Every such request runs an engine frame, renders and captures, so a
 * change shows up in the next reading. The smoothing test instead closes the fixture's window and
 * compares whole frames from windows of its own.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/visual/shape_renderer.h"
#include "render/desktop_front_end.h"
#include "support/engine_fixture.h"
#include "xvfb_display.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vector3;

// Small scenes drawn for real, read back pixel by pixel: a camera straight down on a strip.
class RendererPixelsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        std::string why;
        // Without a display the tests are skipped, not failed. GTEST_SKIP also returns from SetUp,
        // so no window is attempted.
        if (!render_testing::EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
        std::string error;
        ASSERT_TRUE(render_testing::OpenTestWindow(frontEnd, "pixels", error)) << error;
        LoadTestScene([this] {
            SceneObject* cam = SceneObject::Create("Camera");
            cam->tag = "MainCamera";
            cam->transform().SetPosition({0.f, 10.f, 0.f});
            // A pitch of 90 degrees turns the camera from looking along the ground to looking
            // straight down, so world x and z spread over the picture.
            cam->transform().SetEulerAngles({90.f, 0.f, 0.f});
            camera = cam->AddComponent<engine::Camera>();
            camera->orthographic = true;
            camera->backgroundColor = Color::black();
            strip = SceneObject::Create("Strip")->AddComponent<ShapeRenderer>();
            strip->shape = ShapeRenderer::Shape::Plane;
            strip->size = {10.f, 1.f, 10.f};
            strip->color = {0.f, 0.f, 1.f};
        });
    }
    // The colour drawn at a world point, after one frame.
    const std::uint8_t* Drawn(Vector3 world) {
        engine().RunFrame();
        frontEnd.Render();
        // The capture is stored in the member because the returned pointer leads into its pixels.
        // The next call replaces them, so a caller has to read or copy the value first.
        image = frontEnd.Capture();
        const Vector3 p = camera->WorldToScreenPoint(world);
        // Screen y counts from the bottom and image rows from the top. In a picture 960 high, y =
        // 480 is row 960 - 1 - 480 = 479.
        return image.At(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    }
    const std::uint8_t* DrawnAtPixel(int x, int yFromBottom) {
        engine().RunFrame();
        frontEnd.Render();
        image = frontEnd.Capture();
        return image.At(x, image.height - 1 - yFromBottom);
    }

    render::DesktopFrontEnd frontEnd;
    render::RgbaImage image;
    engine::Camera* camera = nullptr;
    ShapeRenderer* strip = nullptr;
};

// The strip is 10 wide, so a fill of 0.2 reaches 2 units to each side of its centre. Around 0 it
// covers -2 to 2 and leaves 2.6 blue; around 2 it covers 0 to 4, which takes in 2.6 but not -2.6.
TEST_F(RendererPixelsTest, TheStripFillsOutwardsFromItsCentre) {
    strip->material = std::make_shared<engine::Material>("Strip");
    strip->material->SetFloat("colorFill", 0.f);
    strip->material->SetFloat("center", 0.f);
    strip->material->SetColor("_FillColor", Color{1.f, 0.f, 0.f});
    EXPECT_GT(Drawn({0.f, 0.f, 0.f})[2], 100) << "empty: the strip's own blue";
    strip->material->SetFloat("colorFill", 0.2f);  // two tenths of the strip each way
    EXPECT_GT(Drawn({0.f, 0.f, 0.f})[0], 100) << "filled at the centre";
    // Exactly zero blue: the fill colour replaces the strip's own colour and is not mixed with it.
    EXPECT_EQ(Drawn({0.f, 0.f, 0.f})[2], 0);
    EXPECT_GT(Drawn({2.6f, 0.f, 0.f})[2], 100) << "not yet at the sides";
    strip->material->SetFloat("center", 2.f);
    EXPECT_GT(Drawn({2.6f, 0.f, 0.f})[0], 100) << "the fill follows its centre";
    EXPECT_GT(Drawn({-2.6f, 0.f, 0.f})[2], 100);
}

TEST_F(RendererPixelsTest, TheSkyShowsWhereNothingIsDrawnAndLitSurfacesAreNotBlownOut) {
    strip->visible = false;
    EXPECT_EQ(Drawn({0.f, 0.f, 0.f})[2], 0);
    strip->visible = true;
    strip->color = {0.5f, 0.5f, 0.5f};
    // Copied into an int, so the value does not depend on the capture buffer afterwards.
    const int top = Drawn({0.f, 0.f, 0.f})[0];
    EXPECT_GT(top, 100) << "lit from above";
    EXPECT_LT(top, 250) << "not blown out";
}

// The edge-smoothing pass runs on frames up to its pixel limit (a phone's screen) and not past
// it (a phone's native resolution), where the frame is the same as one drawn without it.
TEST_F(RendererPixelsTest, EdgesAreSmoothedUpToTheirPixelLimitAndLeftAsDrawnPastIt) {
    strip->transform().SetEulerAngles({0.f, 30.f, 0.f});  // slanted edges, stairs to smooth
    strip->size = {4.f, 1.f, 4.f};
    strip->color = {1.f, 1.f, 1.f};
    // The fixture's window is closed first, so the windows below are opened and drawn to one at a
    // time.
    frontEnd.Close();
    // A front end of its own for each: its GL objects belong to the window it opened.
    const auto frame = [&](const render::FrontEndOptions& options) {
        render::DesktopFrontEnd drawing;
        std::string error;
        bool open = false;
        // Opening is tried up to five times before it counts as a failure.
        for (int attempt = 0; attempt < 5 && !open; ++attempt) open = drawing.Open("pixels", 540, 960, options, error);
        EXPECT_TRUE(open) << error;
        engine().RunFrame();
        drawing.Render();
        return drawing.Capture().pixels;
    };
    render::FrontEndOptions smoothed, none, pastTheLimit;
    none.antiAliasing = render::AntiAliasing::None;
    // The frame has 540 * 960 = 518400 pixels and the limit is set to 518399, so the frame is past
    // it by a single pixel.
    pastTheLimit.edgeSmoothingMaxPixels = 540L * 960L - 1;
    // The unsmoothed frame is the reference: the default options must differ from it somewhere,
    // the lowered limit must match it in every byte.
    const auto plain = frame(none);
    EXPECT_NE(frame(smoothed), plain) << "540 x 960 is within the default limit";
    EXPECT_EQ(frame(pastTheLimit), plain);
}

TEST_F(RendererPixelsTest, UiImagesDrawOverTheSceneWithFillAndAlpha) {
    engine::Image* image = nullptr;
    engine().scenes().LoadSceneNow(
        "Overlay",
        [&] {
            SceneObject* canvas = SceneObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            SceneObject* bar = SceneObject::Create("Bar", canvas);
            auto* rect = bar->AddComponent<engine::RectTransform>();
            rect->Stretch();
            image = bar->AddComponent<engine::Image>();
            image->color = {1.f, 1.f, 1.f, 1.f};
            image->filled = true;
            image->fillMethod = engine::FillMethod::Horizontal;
            image->fillAmount = 0.5f;
        },
        engine::LoadSceneMode::Additive);
    // Only red is read. The blue strip and the black background both have none, so any red here
    // comes from the white image. In a window 540 wide the half-filled bar ends at x = 270,
    // between the two sampled points.
    const std::uint8_t* left = DrawnAtPixel(100, 480);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(DrawnAtPixel(440, 480)[0], 0) << "the unfilled half shows the black sky";
    image->color.a = 0.5f;
    // Half of 255 over a background without red gives 127.5, and the tolerance of 2 absorbs
    // rounding.
    EXPECT_NEAR(DrawnAtPixel(100, 480)[0], 128, 2) << "half see-through";
}

}  // namespace
