/*
 * Lets a test play the game as a user would and look at the result. SetUp opens the window, Boot
 * installs a level, and StartPlaying clicks through to play; the helpers for chunks and cells need
 * the level that Boot stores. Input goes out through the X server and comes back as window events,
 * so each input helper runs frames until the engine reports the change. Positions are in engine
 * screen points, with y growing upwards, and are flipped only where X or a captured image needs
 * it.
 */
#pragma once
// The game in a real window on Xvfb, driven by real X pointer and key events (XTest).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "board/ice_tile_chunk.h"
#include "content/level_space.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_geometry.h"
#include "render/desktop_front_end.h"
#include "rescue_run_stage.h"
#include "support/engine_fixture.h"
#include "x_input.h"
#include "xvfb_display.h"

namespace render_testing {

using engine::Vector2;
using engine::Vector3;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A derived SetUp must check IsSkipped() and HasFatalFailure() after calling this one, because a
// skip or a failed ASSERT returns only from the function it stands in.
class RealInputWindowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        std::string why;
        if (!EnsurePrivateDisplay(why)) GTEST_SKIP() << "no display: " << why;
        if (!XInput::Available(why)) GTEST_SKIP() << why;
        std::string error;
        ASSERT_TRUE(OpenTestWindow(frontEnd, "Bear Rescue test", error)) << error;
    }
    SDL_Window* Window() const { return SDL_GetWindowFromID(frontEnd.windowId()); }
    unsigned long XWindow() const { return XInput::WindowOf(frontEnd.windowId()); }
    // The window as the X server has it, whatever SDL believes.
    struct XGeometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    XGeometry RealGeometry() const {
        XGeometry g;
        XInput::WindowGeometry(frontEnd.windowId(), g.x, g.y, g.width, g.height);
        return g;
    }
    // Placed at the screen's corner at the given size, as a maximized window would be.
    void Resize(int width, int height) {
        SDL_SetWindowPosition(Window(), 0, 0);
        SDL_SetWindowSize(Window(), width, height);
        // The new size arrives as an event some frames later, so code that runs before this wait
        // ends could still lay out for the old size.
        ASSERT_TRUE(FramesUntil([&] { return engine::Screen::width() == width && engine::Screen::height() == height; }))
            << "the window did not take " << width << " x " << height;
    }
    void Boot(const std::string& levelText) {
        puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(levelText, "test.level");
        ASSERT_TRUE(parsed.ok()) << parsed.error.Describe();
        // Kept because Chunk and Cell look up letters and cells in it.
        level = *parsed.level;
        InstallGameScene(engine(), {level});
        Frames(30);
    }
    // Events come first so that this frame's game step sees them, and drawing comes last so that
    // it shows what the step did.
    void Frame() {
        frontEnd.PumpEvents();
        engine().RunFrame();
        frontEnd.Render();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done`, giving the X server a moment between them; false after `limit`.
    bool FramesUntil(const std::function<bool()>& done, int limit = 200) {
        // The condition is tested before each frame and once more after the last. If it already
        // holds, no frame runs; with a limit of 1 it is test, frame, test.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            SDL_Delay(2);
            Frame();
        }
        return done();
    }

    // Engine screen points are pixels from the window's bottom-left; X wants the screen's top-left.
    void PointerTo(Vector2 at) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(Window(), &wx, &wy);
        const int x = wx + static_cast<int>(std::lround(at.x));
        // In a window 960 high with its top at screen y 0, a point at height 200 goes to X row 960
        // - 200 = 760.
        const int y = wy + engine::Screen::height() - static_cast<int>(std::lround(at.y));
        ASSERT_TRUE(XInput::MoveTo(x, y));
        EXPECT_TRUE(FramesUntil([&] {
            const Vector3 p = engine::Input::mousePosition();
            // One pixel of slack covers the rounding to whole X pixels.
            return std::abs(p.x - at.x) <= 1.f && std::abs(p.y - at.y) <= 1.f;
        })) << "the game never saw the pointer at " << at;
    }
    void Button(bool down) {
        ASSERT_TRUE(down ? XInput::Press() : XInput::Release());
        // Waiting for the engine to see each change keeps a press and its release in different
        // frames, so a click cannot vanish between two of them.
        EXPECT_TRUE(FramesUntil([&] { return engine::Input::GetMouseButton(0) == down; }));
        Frames(2);
    }
    void ClickAt(Vector2 at) {
        PointerTo(at);
        Button(true);
        Button(false);
    }
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Where a figure about the bear's size (half a cell wide, 0.6 tall) standing at the object
    // lies on the screen.
    static engine::Rect ScreenBoundsOf(const engine::SceneObject& figure) {
        constexpr float kHalfWidth = 0.25f, kHeight = 0.6f;
        const Vector3 at = figure.transform().position();
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (float x : {-kHalfWidth, kHalfWidth})
            for (float y : {0.f, kHeight})
                for (float z : {-kHalfWidth, kHalfWidth}) {
                    const Vector2 p = OnScreen(at + Vector3{x, y, z});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Gives the first active image whose object has this name, or an empty rectangle if there is
    // none. Shown relies on that zero width. Objects that carry only text are not found.
    static engine::Rect RectOf(const char* objectName) {
        for (engine::Image* image : engine::ActiveComponentsInScenes<engine::Image>())
            if (image->gameObject().name == objectName) return image->screenRect();
        return {};
    }
    static bool Shown(const char* objectName) { return RectOf(objectName).width > 0.f; }
    // Takes a pointer to the member that holds the state, such as &GameStatesControl::gamePlay,
    // and is false while there is no state machine.
    static bool InState(engine::Handle<GameState> GameStatesControl::*state) {
        GameStatesControl* machine = GameStatesControl::instance.get();
        return machine && machine->gameStateCurrent.get() == (machine->*state).get();
    }
    Rgb At(Vector2 screen) const {
        const render::RgbaImage img = frontEnd.Capture();
        // Image rows run from the top, so screen y 0 is row height - 1. The point must lie inside
        // the window. Each call captures the whole frame, which adds up in a loop.
        const auto* p = img.At(static_cast<int>(screen.x), img.height - 1 - static_cast<int>(screen.y));
        return {p[0], p[1], p[2]};
    }
    // Needs Boot first, with the start prompt on show; returns once the game is in its play state.
    void StartPlaying() {
        engine::Text* tap = ShownTextStartingWith("TAP TO START");
        ASSERT_NE(tap, nullptr);
        ClickAt(tap->screenRect().center());
        ASSERT_TRUE(FramesUntil([] { return InState(&GameStatesControl::gamePlay); })) << "tap to start did nothing";
    }
    IceTileChunk* Chunk(char letter) const {
        // Relies on the scene's chunks standing in the same order as the level's, so that one
        // index serves both. An unknown letter gives null.
        for (std::size_t i = 0; i < level.chunks.size(); ++i)
            if (level.chunks[i].letter == letter) return CurrentLevelValues::instance->icetileChunks[i].get();
        return nullptr;
    }
    // The cell's centre in the world; pass it through OnScreen before pointing at it.
    Vector3 Cell(int index) const {
        return content::ToVector3(puzzle::LevelGeometry::CellCentre(level, level.RowOf(index), level.CollumnOf(index)));
    }

    render::DesktopFrontEnd frontEnd;
    puzzle::LevelData level;
};

}  // namespace render_testing
