/*
 * Drives the widgets through scripted pointer input and checks who receives it, and tests their
 * layout and value rules directly. The fixture makes one canvas, and its helpers place images and
 * buttons on it; buttons add their names to a shared click list. A tap is queued in a script, then
 * frames are run so that the engine picks the topmost target and calls its handlers. Input has an
 * effect only when frames run, so the checks come after RunFrames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class PointerRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Not owned, and used without a null check, so a test has to set it before the pointer reaches
    // the widget.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const PointerEventData&) override { journal->push_back(name() + ":down"); }
    void OnPointerUp(const PointerEventData&) override { journal->push_back(name() + ":up"); }
};

// A 540 x 960 screen with one canvas; widgets are placed by centre and size in pixels.
class UiTest : public testing_support::EngineTest {
public:  // the table of arrangements below builds with these
    SceneObject* canvas = nullptr;
    // Names of clicked buttons in click order. SetUp does not empty it, so a test that taps
    // several times clears it in between.
    std::vector<std::string> clicks;

    void SetUp() override {
        LoadTestScene([this] { canvas = SceneObject::Create("Canvas"); canvas->AddComponent<Canvas>(); });
    }
    // Both anchors are at the parent's lower left corner, so the centre is measured from there:
    // for a child it is relative to its parent, not to the screen. The image makes the widget
    // something the pointer can hit.
    SceneObject* Widget(const char* name, Vector2 centre, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        o->AddComponent<Image>();
        return o;
    }
    Button* ButtonAt(const char* name, Vector2 centre, Vector2 size, SceneObject* parent = nullptr) {
        auto* b = Widget(name, centre, size, parent)->AddComponent<Button>();
        // The handler keeps the pointer and not a copy of the text, so the name has to outlive the
        // button; the string literals used here do.
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    // The script lives only inside this call, so the frames for the press and the release have to
    // run before it returns.
    void TapAt(Vector2 p) {
        ScriptedInput script;
        script.Tap(p);
        RunFrames(2);
    }
};

TEST_F(UiTest, ATapOnAButtonOverAnotherClicksOnlyTheTopOne) {
    ButtonAt("under", {270, 480}, {200, 200});
    // Same centre, created later under the same canvas, and therefore on top of the first.
    ButtonAt("over", {270, 480}, {100, 100});
    TapAt({270, 480});
    EXPECT_EQ(clicks, std::vector<std::string>{"over"});
    // Outside the small one, the big one takes it.
    clicks.clear();
    // The big button covers 170 to 370 by 380 to 580 and the small one 220 to 320 by 430 to 530,
    // so this point is inside the big one alone.
    TapAt({200, 420});
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
    clicks.clear();
    TapAt({10, 10});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, AHigherSortingOrderCanvasIsOnTopWhateverTheHierarchyOrder) {
    SceneObject* popup = SceneObject::Create("Popup");
    // The order is set on the canvas and the button under it is lifted with it; nothing is set on
    // the button itself.
    popup->AddComponent<Canvas>()->sortingOrder = 10;
    ButtonAt("popup", {270, 480}, {100, 100}, popup);
    ButtonAt("main", {270, 480}, {100, 100});  // later in the scene, lower canvas
    TapAt({270, 480});
    EXPECT_EQ(clicks, std::vector<std::string>{"popup"});
}

TEST_F(UiTest, WhatSitsOnTopDecidesWhoGetsThePointer) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the fixture and the button as arguments.
        void (*arrange)(UiTest&, Button& under);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a text child passes its click to the button", [](UiTest& t, Button& b) {
             // The position is relative to the 100 x 100 button, so (50, 50) with the same size
             // covers it exactly.
             SceneObject* label = t.Widget("label", {50, 50}, {100, 100}, &b.gameObject());
             // Widget adds an image to everything it makes. It is removed so that the text is the
             // only thing on the label the pointer can hit.
             DestroyImmediate(label->GetComponent<Image>());
             label->AddComponent<Text>()->text = "Play";
         }, {"under"}},
        {"a touch-blocking image swallows it", [](UiTest& t, Button&) {
             SceneObject* block = t.Widget("block", {270, 480}, {540, 960});
             // Fully transparent, yet it still takes the tap: what blocks is the raycast target
             // setting, not what can be seen.
             block->GetComponent<Image>()->color = Color::clear();
         }, {}},
        {"an image that is no raycast target lets it through", [](UiTest& t, Button&) {
             t.Widget("glass", {270, 480}, {540, 960})->GetComponent<Image>()->raycastTarget = false;
         }, {"under"}},
        {"an inactive block lets it through", [](UiTest& t, Button&) {
             t.Widget("block", {270, 480}, {540, 960})->SetActive(false);
         }, {"under"}},
        {"a canvas group that does not block lets it through", [](UiTest& t, Button&) {
             SceneObject* panel = t.Widget("panel", {270, 480}, {540, 960});
             panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         }, {"under"}},
        {"a button that is not interactable ignores it", [](UiTest&, Button& b) { b.interactable = false; }, {}},
        {"a group that is not interactable turns its buttons off", [](UiTest& t, Button&) {
             // Placed on the canvas, above the button, to show that the setting reaches widgets
             // further down.
             t.canvas->AddComponent<CanvasGroup>()->interactable = false;
         }, {}},
    };
    for (const auto& c : cases) {
        // The framework calls SetUp once per test, so it is called again for every row. The new
        // scene and canvas keep a block or group from one row out of the next.
        SetUp();
        clicks.clear();
        Button* under = ButtonAt("under", {270, 480}, {100, 100});
        c.arrange(*this, *under);
        TapAt({270, 480});
        EXPECT_EQ(clicks, c.expected) << c.what;
    }
}

TEST_F(UiTest, DownAndUpGoToThePressedWidgetAndAClickNeedsTheReleaseOverIt) {
    std::vector<std::string> journal;
    SceneObject* w = Widget("pad", {270, 480}, {100, 100});
    // Recorder and button share one object, and both have to be served by the same press.
    auto* rec = w->AddComponent<PointerRecorder>();
    rec->journal = &journal;
    auto* button = w->AddComponent<Button>();
    int clicked = 0;
    button->onClick.Add([&] { ++clicked; });

    ScriptedInput script;
    // The pad ends at x = 320, so the release is well outside. It is still told about the release
    // because it took the press, but no click follows.
    script.Drag({270, 480}, {500, 900}, 2);  // released far away
    RunFrames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"pad:down", "pad:up"}));
    EXPECT_EQ(clicked, 0);
    // Also shows that the abandoned drag leaves nothing behind that would stop the next click.
    script.Click({270, 480});  // down and up in one frame
    RunFrames(1);
    EXPECT_EQ(clicked, 1);
}

TEST_F(UiTest, PointerOverGameObjectFollowsTheWidgetsUnderThePointer) {
    Widget("panel", {100, 100}, {100, 100});
    ScriptedInput script;
    // One move is played per frame, so the pointer is on the panel, which covers 50 to 150, after
    // the first frame and off it after the second.
    script.Move({100, 100}).Move({400, 400});
    RunFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    RunFrames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiTest, RectanglesFollowAnchorsPivotSizeAndTheTransform) {
    struct Case {
        // The size is the anchor span times the parent's size plus sizeDelta. The pivot is the
        // point of the rectangle that anchoredPosition places relative to the anchors.
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;
    };
    // In the third row the anchor is at (0, 960) and the offset puts the pivot at (10, 950). The
    // pivot is the top left corner, so y = 950 - 50 = 900. In the last row the width is 540 - 40 =
    // 500, which leaves 20 at each side.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},               // stretched
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {220, 455, 100, 50}},  // centred
        {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {10, 900, 100, 50}},              // top-left corner
        {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 0}, {20, 0, 500, 80}},                // bottom strip with margins
    };
    for (const auto& c : cases) {
        auto* rt = SceneObject::Create("w", canvas)->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->anchoredPosition = c.anchoredPosition;
        const Rect r = rt->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
    // A child lays out in its parent; moving the parent's transform by a screen width slides both.
    auto* parent = SceneObject::Create("panel", canvas)->AddComponent<RectTransform>();
    parent->Stretch();
    auto* child = SceneObject::Create("child", &parent->gameObject())->AddComponent<RectTransform>();
    // Centred in the stretched parent, so its corner is at (270 - 10, 480 - 10).
    child->sizeDelta = {20, 20};
    EXPECT_EQ(child->screenRect(), (Rect{260, 470, 20, 20}));
    // The local position is added on top of the anchored layout and carried to the child, whose x
    // goes from 260 to 800.
    parent->transform().SetLocalPosition({540, 0, 0});
    EXPECT_EQ(child->screenRect(), (Rect{800, 470, 20, 20}));
    // No RectTransform: the object fills its parent.
    EXPECT_EQ(RectTransform::ScreenRectOf(*SceneObject::Create("plain", &child->gameObject())), child->screenRect());
}

TEST_F(UiTest, SlidersClampAndTogglesFlipWithTheirChangeLists) {
    Slider* slider = Widget("slider", {270, 480}, {200, 20})->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    slider->SetValue(4);
    slider->SetValue(4);  // no change, no call
    // Listeners get the value after clamping: 25 arrives as 10, and -3 as 0.
    slider->SetValue(25);
    slider->SetValue(-3);
    EXPECT_EQ(values, (std::vector<float>{4, 10, 0}));
    TapAt({270 + 50, 480});  // three quarters along
    // The slider spans x from 170 to 370, so the tap at 320 gives 150 / 200 = 0.75 of the range
    // from 0 to 10.
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);

    Toggle* toggle = Widget("toggle", {100, 100}, {40, 40})->AddComponent<Toggle>();
    std::vector<bool> states;
    toggle->onValueChanged.Add([&](bool on) { states.push_back(on); });
    TapAt({100, 100});
    TapAt({100, 100});
    // The toggle starts on, so two taps report false and then true. It is on again by now, and
    // setting the same state calls no one.
    toggle->SetIsOn(true);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, WidgetsAreFoundInDescendantsAndCanvasGroupsFadeThem) {
    SceneObject* panel = Widget("panel", {270, 480}, {540, 960});
    Widget("icon", {10, 10}, {10, 10}, panel);
    SceneObject::Create("title", panel)->AddComponent<Text>();
    // The search includes the object it starts from: the panel's own image and the icon make two.
    EXPECT_EQ(panel->GetComponentsInChildren<Image>().size(), 2u);
    EXPECT_EQ(panel->GetComponentsInChildren<Text>().size(), 1u);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* icon = panel->transform().GetChild(0)->gameObject().GetComponent<Image>();
    icon->color = {1, 0, 0, 0.5f};
    // The image's own 0.5 times the group's 0.5. The product is computed for drawing and the
    // stored colour keeps its alpha, as the last check shows after SetAlpha.
    EXPECT_FLOAT_EQ(icon->effectiveAlpha(), 0.25f);
    icon->SetAlpha(1.f);
    EXPECT_EQ(icon->color, (Color{1, 0, 0, 1}));
}

TEST_F(UiTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    Button* b = ButtonAt("bad", {270, 480}, {100, 100});
    // Added after the handler that records the click, so "bad" in the list shows that the earlier
    // handler ran before the throw.
    b->onClick.Add([] { throw std::runtime_error("boom"); });
    TapAt({270, 480});
    EXPECT_EQ(clicks, std::vector<std::string>{"bad"});
    // Passes when at least one line was logged as an exception or as an error; it does not matter
    // which.
    EXPECT_FALSE(LinesOf(LogType::Exception).empty() && LinesOf(LogType::Error).empty());
}

}  // namespace
