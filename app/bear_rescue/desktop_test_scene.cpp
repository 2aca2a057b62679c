/*
 * Builds a fixed scene from plain shapes: a camera looking down on a sea with a five by five grid,
 * ice, a boat and a bear on an iceberg, plus a title on a canvas. Shape creates each object with
 * its renderer, and the positions are chosen so that the pieces rest on one another.
 */
#include "desktop_test_scene.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/visual/shape_renderer.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vector3;

// Hands back the renderer so that the caller can reach the object behind it, as the bear does to
// get its animator.
ShapeRenderer* Shape(const char* name, ShapeRenderer::Shape shape, Vector3 at, Vector3 size, Color color,
                     SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<ShapeRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    return r;
}

}  // namespace

void BuildDesktopTestScene() {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0.f, 9.f, -7.f});
    cam->transform().LookAt({0.f, 0.f, 0.5f});
    cam->AddComponent<engine::Camera>()->fieldOfView = 60.f;

    // Slightly below zero, so the sea does not share a plane with the sockets and flicker through
    // them.
    Shape("Sea", ShapeRenderer::Shape::Plane, {0.f, -0.05f, 0.f}, {40.f, 1.f, 40.f}, {0.12f, 0.38f, 0.62f});
    // Subtracting 2 centres the grid on the origin, from -2 to 2. Sockets 0.92 wide at a spacing
    // of 1 leave gaps of 0.08.
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 5; ++z)
            Shape("Socket", ShapeRenderer::Shape::Plane, {x - 2.f, 0.f, z - 2.f}, {0.92f, 1.f, 0.92f},
                  {0.2f, 0.55f, 0.8f});
    Shape("Chunk", ShapeRenderer::Shape::Box, {-1.f, 0.15f, 0.f}, {0.9f, 0.3f, 1.9f}, {0.92f, 0.97f, 1.f});
    Shape("Chunk", ShapeRenderer::Shape::Box, {1.f, 0.15f, 1.f}, {1.9f, 0.3f, 0.9f}, {0.92f, 0.97f, 1.f});
    Shape("Boat", ShapeRenderer::Shape::Box, {-2.f, 0.15f, -3.2f}, {0.7f, 0.3f, 1.2f}, {0.55f, 0.33f, 0.16f});
    Shape("Iceberg", ShapeRenderer::Shape::Cylinder, {2.f, 0.2f, 3.4f}, {1.4f, 0.4f, 1.4f}, {0.85f, 0.93f, 1.f});
    // The bear's centre at 0.8 less half its height is 0.4, the top of the iceberg.
    ShapeRenderer* bear = Shape("Bear", ShapeRenderer::Shape::Sphere, {2.f, 0.8f, 3.4f}, {0.7f, 0.8f, 0.7f}, Color::white());
    bear->gameObject().AddComponent<engine::Animator>()->SetBool("row", true);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    SceneObject* title = SceneObject::Create("Title", canvas);
    auto* rect = title->AddComponent<engine::RectTransform>();
    // Anchored to the whole top edge, so a width delta of 0 means full width; with the pivot at
    // the top, -40 leaves a margin above the title.
    rect->anchorMin = {0.f, 1.f};
    rect->anchorMax = {1.f, 1.f};
    rect->pivot = {0.5f, 1.f};
    rect->sizeDelta = {0.f, 120.f};
    rect->anchoredPosition = {0.f, -40.f};
    auto* text = title->AddComponent<engine::Text>();
    text->text = "Bear Rescue";
    text->fontSize = 48;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
}
