/*
 * Feeds handmade SDL events to the input backend and reads the outcome through the engine's static
 * input queries. Each event goes through the backend into the engine's input system, and a frame
 * must run before the queries show it, since presses, releases and wheel turns are reported per
 * frame. Positions are converted from SDL's origin at the top left to the engine's at the bottom
 * left, in drawable pixels.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "render/sdl_input_backend.h"
#include "support/engine_fixture.h"

namespace {

using engine::KeyCode;
using engine::Vector2;

// Holds one backend per test and builds events from zeroed structs, so fields a helper does not
// set are 0. Window and drawable are both 540 by 960, which makes the scale 1 unless a test sets
// another size.
class SdlInputBackendTest : public testing_support::EngineTest {
protected:
    SdlInputBackendTest() { backend.SetWindowSize(540, 960, 540, 960); }
    engine::InputSystem& input() { return engine().Service<engine::InputSystem>(); }
    // Also asserts that the backend claimed the event, so it suits only events the backend
    // handles, including those it swallows without effect.
    void Send(const SDL_Event& e) { EXPECT_TRUE(backend.Handle(e, input())); }
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    render::SdlInputBackend backend;
};

TEST_F(SdlInputBackendTest, LeftButtonIsThePrimaryPointerWithYFromTheBottom) {
    Send(Button(SDL_MOUSEBUTTONDOWN, 100, 60));
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::mousePosition().x, 100.f);
    // 60 down from the top of a 960 high window is 960 - 60 = 900 up from the bottom.
    EXPECT_EQ(engine::Input::mousePosition().y, 900.f);
    Send(Button(SDL_MOUSEBUTTONUP, 120, 70));
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(engine::Input::mousePosition().y, 890.f);
}

TEST_F(SdlInputBackendTest, MouseEventsSynthesisedFromTouchAreNotCountedTwice) {
    // SDL marks mouse events it makes from touches with this id. The finger events already report
    // the same touch, so the backend claims the copy but must not turn it into a press.
    Send(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    RunFrames(1);
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

// Turns between two frames add up, are seen by one frame only, and a flipped wheel (a
// "natural" touchpad) reads the way the user turned it.
TEST_F(SdlInputBackendTest, WheelTurnsAddUpForOneFrame) {
    const auto wheel = [](int y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        e.wheel.which = which;
        return e;
    };
    Send(wheel(1, SDL_MOUSEWHEEL_NORMAL));
    Send(wheel(2, SDL_MOUSEWHEEL_NORMAL));
    RunFrames(1);
    EXPECT_EQ(engine::Input::mouseScrollDelta().y, 3.f);
    RunFrames(1);
    EXPECT_EQ(engine::Input::mouseScrollDelta().y, 0.f) << "a turn is seen once";
    // A flipped wheel reports the opposite sign, so -1 has to come out as +1.
    Send(wheel(-1, SDL_MOUSEWHEEL_FLIPPED));
    RunFrames(1);
    EXPECT_EQ(engine::Input::mouseScrollDelta().y, 1.f);
    Send(wheel(4, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    RunFrames(1);
    EXPECT_EQ(engine::Input::mouseScrollDelta().y, 0.f) << "touch scrolling arrives as fingers";
}

TEST_F(SdlInputBackendTest, FirstFingerDrivesTouchAndPointer) {
    // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 across, and 0.25 *
    // 960 = 240 from the top, which is 720 from the bottom.
    Send(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
    RunFrames(1);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0) << "SDL's large finger ids become small ones";
    EXPECT_EQ(engine::Input::GetTouch(0).position, (Vector2{270.f, 720.f}));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    Send(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputBackendTest, HighDpiWindowsMapToDrawablePixels) {
    backend.SetWindowSize(540, 960, 1080, 1920);
    // The drawable is twice the window in both directions: 100 becomes 200, and 60 becomes 120
    // from the top, so 1920 - 120 = 1800 from the bottom.
    EXPECT_EQ(backend.ToPixels(100.f, 60.f), (Vector2{200.f, 1800.f}));
}

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode key;
};

class SdlKeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapping, MapsToTheEngineKey) { EXPECT_EQ(render::SdlInputBackend::KeyFor(GetParam().sdl), GetParam().key); }

// A and Z, and 0 and 9, are the ends of their ranges, where an offset mistake would show. Caps
// Lock stands for keys without an engine counterpart, which give None.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyMapping,
                         ::testing::Values(KeyCase{SDLK_p, KeyCode::P}, KeyCase{SDLK_f, KeyCode::F},
                                           KeyCase{SDLK_t, KeyCode::T}, KeyCase{SDLK_a, KeyCode::A},
                                           KeyCase{SDLK_z, KeyCode::Z}, KeyCase{SDLK_0, KeyCode::Alpha0},
                                           KeyCase{SDLK_9, KeyCode::Alpha9}, KeyCase{SDLK_F12, KeyCode::F12},
                                           KeyCase{SDLK_ESCAPE, KeyCode::Escape},
                                           KeyCase{SDLK_CAPSLOCK, KeyCode::None}));

TEST_F(SdlInputBackendTest, DebugKeysReachGetKeyDownOncePerPress) {
    Send(Key(SDL_KEYDOWN, SDLK_p));
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::P));
    // A repeat must leave the key held, so GetKey stays true while GetKeyDown does not fire again.
    Send(Key(SDL_KEYDOWN, SDLK_p, /*repeat=*/true));
    RunFrames(1);
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::P)) << "auto-repeat is not a new press";
    EXPECT_TRUE(engine::Input::GetKey(KeyCode::P));
    Send(Key(SDL_KEYUP, SDLK_p));
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::P));
}

TEST_F(SdlInputBackendTest, LosingFocusLetsEverythingGo) {
    Send(Button(SDL_MOUSEBUTTONDOWN, 5, 5));
    Send(Key(SDL_KEYDOWN, SDLK_f));
    RunFrames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No release events are sent for the button or the key; losing focus alone has to release
    // both, or they would stay held.
    Send(focus);
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(engine::Input::GetKey(KeyCode::F));
}

TEST_F(SdlInputBackendTest, OtherEventsAreLeftToTheCaller) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller that the event is still its own to handle, so Send cannot be used
    // here.
    EXPECT_FALSE(backend.Handle(quit, input()));
}

}  // namespace
