/*
 * Creates the objects of the two scenes shown before the game. The splash recipe builds a camera
 * and a canvas with a title and a progress bar, then hands the bar's image to BrivelSplash. The
 * transition recipe builds a camera and one object that carries two flow components, with no
 * canvas.
 */
#include "content/start_scene_recipes.h"

#include "content/palette.h"
#include "content/ui_widget_builder.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/analytics_calls_manager_in_project.h"
#include "flow/analytics_calls_manager_in_transition_scene.h"
#include "flow/auto_game_start_menu_idle_interruption.h"
#include "sdk/bootstrap/brivel_splash.h"

namespace content {

namespace {

using engine::SceneObject;

// Both anchors are the same point, so `size` is the widget's full size whatever the size of its
// parent.
SceneObject* Widget(const char* name, SceneObject* parent, engine::Vector2 anchor, engine::Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    return o;
}

engine::Image* Fill(SceneObject* o, engine::Color color) {
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    // Keeps these decorative images from catching taps.
    image->raycastTarget = false;
    return image;
}

}  // namespace

void SplashSceneRecipe::Build() {
    auto* camera = SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->gameObject().tag = "MainCamera";
    camera->backgroundColor = palette::kDeepWater;

    SceneObject* canvas = SceneObject::Create("SplashCanvas");
    GameCanvas(canvas);
    auto* splash = canvas->AddComponent<BrivelSDK::BrivelSplash>();

    SceneObject* title = Widget("Title", canvas, {0.5f, 0.62f}, {480.f, 120.f});
    auto* text = title->AddComponent<engine::Text>();
    text->text = "Bear Rescue";
    text->fontSize = 64;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    SceneObject* track = Widget("ProgressTrack", canvas, {0.5f, 0.3f}, {400.f, 36.f});
    Fill(track, {0.05f, 0.18f, 0.33f, 1.f});
    // The bar is 8 pixels smaller than its 400 x 36 track in both directions, which leaves a
    // border of 4 pixels on each side.
    SceneObject* bar = Widget("ProgressBar", track, {0.5f, 0.5f}, {392.f, 28.f});
    engine::Image* fill = Fill(bar, palette::kIce);
    // Progress changes how much of the image is drawn, not its size: a fillAmount of 0.5 shows 196
    // of the 392 pixels. It starts empty.
    fill->filled = true;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0.f;
    // The splash component was added before the bar existed, so it receives the image only now.
    splash->progressImage = fill;

    // Lives across scene loads: placed in the first scene, it exists once per run.
    SceneObject::Create("LevelAnalytics")->AddComponent<AnalyticsCallsManagerInProject>();
}

void TransitionSceneRecipe::Build() {
    auto* camera = SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->gameObject().tag = "MainCamera";
    camera->backgroundColor = palette::kDeepWater;
    SceneObject* calls = SceneObject::Create("TransitionCalls");
    calls->AddComponent<AutoGameStartMenuIdleInterruption>();
    calls->AddComponent<AnalyticsCallsManagerInTransitionScene>();
}

}  // namespace content
