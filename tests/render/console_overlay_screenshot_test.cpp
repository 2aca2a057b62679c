/*
 * Drives the developer console with key presses and judges it by its state and by the pixels of
 * saved frames. SetUp creates the overlay and the game scene, PressKeyUntil sends a key and runs
 * frames until the console has answered, and RowContaining finds the row whose rectangle PixelsIn
 * scans for a colour. The test logs two lines while the console is closed, then opens it, filters
 * it and closes it again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "core/console/console_overlay.h"
#include "engine/physics/scene_components.h"
#include "engine/ui/text.h"
#include "rescue_run_stage.h"
#include "window_game_test.h"
#include "x_input.h"

namespace {

using com::velmor::coreconsole::ConsoleOverlay;
using com::velmor::coreconsole::ConsoleOverlayView;
using render_testing::XInput;
using render::RgbaImage;

// The game in a window with the console made as the desktop game makes it, driven by real X
// key presses as a developer's keyboard sends them.
class ConsoleOverlayScreenshotTest : public render_testing::WindowGameTest {
protected:
    ConsoleOverlayScreenshotTest() : WindowGameTest(/*privateDisplay=*/true) {}
    void SetUp() override {
        WindowGameTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked before anything is built here.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        if (!XInput::Available(why)) GTEST_SKIP() << why;
        overlay = ConsoleOverlay::Create();
        render_testing::InstallGameScene(engine(), render_testing::PlayedLevels());
    }
    // Presses a key and runs frames until `done` holds; false when it never does.
    bool PressKeyUntil(const std::string& key, const std::function<bool()>& done) {
        if (!XInput::Key(XInput::WindowOf(frontEnd.windowId()), key)) return false;
        // The key travels through the X server and may arrive some frames later, so each round
        // waits 2 ms before its frame. After 200 rounds the loop gives up instead of hanging the
        // test.
        for (int i = 0; i < 200 && !done(); ++i) {
            SDL_Delay(2);
            Frames(1);
        }
        return done();
    }
    // Pixels of the text's rectangle that the test accepts as its glyphs.
    template <class Accept>
    static int PixelsIn(const RgbaImage& img, const engine::Text* text, Accept accept) {
        // The rectangle counts y from the bottom while image rows count from the top, hence the
        // flipped row below: in an image 960 high, y = 0 reads row 959. Parts outside the image
        // are not counted.
        const engine::Rect r = text->screenRect();
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const auto* p = img.At(x, img.height - 1 - y);
                n += accept(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
    // Searches active texts only, so null also means that no such row is shown, which the tests
    // rely on.
    static engine::Text* RowContaining(const std::string& part) {
        for (engine::Text* t : engine::ActiveComponentsInScenes<engine::Text>())
            if (t->text.find(part) != std::string::npos) return t;
        return nullptr;
    }
    // Yellow needs green above 170 and Red needs it below 150, so no pixel counts as both.
    static bool Yellow(int r, int g, int b) { return r > 200 && g > 170 && b < 90; }
    static bool Red(int r, int g, int b) { return r > 200 && g < 150 && b < 150; }

    ConsoleOverlay* overlay = nullptr;
};

TEST_F(ConsoleOverlayScreenshotTest, TheBackquoteShowsRecordedLinesInTheColoursOfTheirKinds) {
    Frames(20);
    // Both lines are logged before the console is first opened, so it has to have recorded them
    // while closed.
    engine::Log::Warning("boat is slow today");
    engine::Log::Error("bear went missing");
    Frames(2);
    const RgbaImage closed = Screenshot("console-closed");
    EXPECT_EQ(RowContaining("bear went missing"), nullptr) << "nothing shows while the console is closed";

    ASSERT_TRUE(PressKeyUntil("grave", [this] { return overlay->IsOpen(); })) << "the backquote key opens it";
    Frames(2);
    const RgbaImage open = Screenshot("console-open");
    const engine::Text* warning = RowContaining("Warning  boat is slow today");
    const engine::Text* error = RowContaining("Error  bear went missing");
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_GT(PixelsIn(open, warning, Yellow), 40) << "the warning row is drawn in yellow";
    EXPECT_GT(PixelsIn(open, error, Red), 40) << "the error row is drawn in red";
    EXPECT_LT(PixelsIn(open, warning, Red), 10);
    EXPECT_LT(PixelsIn(closed, warning, Yellow), 10) << "the yellow comes from the console";

    // The error filter leaves the warning out.
    ASSERT_TRUE(PressKeyUntil("4", [this] { return overlay->filter() == ConsoleOverlayView::Filter::Error; }));
    Frames(1);
    EXPECT_EQ(RowContaining("boat is slow today"), nullptr);
    // Looked up again, since with the filter on the row may be another Text or lie elsewhere.
    const engine::Text* onlyError = RowContaining("Error  bear went missing");
    ASSERT_NE(onlyError, nullptr);
    EXPECT_GT(PixelsIn(Screenshot("console-errors"), onlyError, Red), 40);

    EXPECT_TRUE(PressKeyUntil("grave", [this] { return !overlay->IsOpen(); })) << "and closes it";
}

}  // namespace
