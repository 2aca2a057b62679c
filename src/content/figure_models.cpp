/*
 * Builds each figure from plain shapes at fixed offsets. The methods share only the colours below
 * and keep nothing between calls. One shape usually goes on the object passed in and the rest hang
 * below it as named parts, so moving, turning or scaling that object carries the whole figure.
 * Offsets are local to the direct parent, which matters for heads, whose parts count from the
 * head's centre and not from the ground.
 */
#include "content/figure_models.h"

#include "content/palette.h"
#include "content/shape_parts.h"

namespace content {
namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using Shape = engine::ShapeRenderer::Shape;

constexpr Color kBearFur{0.98f, 0.97f, 0.92f};
constexpr Color kBearSnout{0.90f, 0.85f, 0.72f};
constexpr Color kBearDark{0.07f, 0.06f, 0.07f};
constexpr Color kCoat{0.90f, 0.28f, 0.20f};
constexpr Color kHat{1.00f, 0.78f, 0.18f};
constexpr Color kSkin{0.96f, 0.78f, 0.64f};
constexpr Color kHullWood{0.62f, 0.36f, 0.18f};
constexpr Color kSeatWood{0.80f, 0.60f, 0.36f};
constexpr Color kPaddleWood{0.78f, 0.58f, 0.32f};
constexpr Color kDeckWood{0.66f, 0.48f, 0.30f};
constexpr Color kPostWood{0.40f, 0.27f, 0.17f};
constexpr Color kSnow{0.96f, 0.98f, 1.00f};
}  // namespace

void FigureModels::Bear(SceneObject& model) {
    // Big enough to read at a glance from the camera's height; the boat's bear seat still holds it.
    model.transform().SetLocalScale({1.25f, 1.25f, 1.25f});
    engine::ShapeRenderer* body = AddShape(model, Shape::Sphere, {0.44f, 0.38f, 0.62f}, kBearFur, {0.f, 0.30f, -0.02f});
    body->shadowRadius = 0.45f;
    for (float x : {-0.12f, 0.12f})
        for (float z : {-0.17f, 0.17f}) AddPart(model, "BearLeg", Shape::Cylinder, {x, 0.11f, z}, {0.13f, 0.2f, 0.13f}, kBearFur);
    AddPart(model, "BearTail", Shape::Sphere, {0.f, 0.34f, -0.33f}, {0.08f, 0.08f, 0.08f}, kBearFur);

    // The head is an object of its own so that its parts follow it if it is moved or turned. The
    // nose at z 0.215 therefore lies 0.30 + 0.215 = 0.515 ahead of the bear's origin, before
    // scaling.
    SceneObject* head = SceneObject::Create("BearHead", &model);
    head->transform().SetLocalPosition({0.f, 0.46f, 0.30f});
    AddShape(*head, Shape::Sphere, {0.28f, 0.25f, 0.28f}, kBearFur);
    for (float x : {-0.1f, 0.1f}) {
        AddPart(*head, "BearEar", Shape::Sphere, {x, 0.12f, -0.03f}, {0.09f, 0.09f, 0.05f}, kBearFur);
        // The eyes share the ears' loop but sit closer together: 0.1 * 0.62 puts them 0.062 to
        // each side.
        AddPart(*head, "BearEye", Shape::Sphere, {x * 0.62f, 0.045f, 0.12f}, {0.045f, 0.045f, 0.03f}, kBearDark);
    }
    AddPart(*head, "BearSnout", Shape::Sphere, {0.f, -0.04f, 0.13f}, {0.15f, 0.11f, 0.16f}, kBearSnout);
    AddPart(*head, "BearNose", Shape::Sphere, {0.f, -0.015f, 0.215f}, {0.07f, 0.05f, 0.05f}, kBearDark);
}

// Unlike the bear, the rower sets no scale, so these sizes are used as they stand in the parent's
// space.
void FigureModels::Rower(SceneObject& model) {
    AddShape(model, Shape::Cylinder, {0.27f, 0.36f, 0.23f}, kCoat, {0.f, 0.19f, 0.f});
    for (float x : {-0.15f, 0.15f}) {
        AddPart(model, "RowerArm", Shape::Box, {x, 0.30f, 0.09f}, {0.07f, 0.07f, 0.22f}, kCoat);
        AddPart(model, "RowerHand", Shape::Sphere, {x, 0.30f, 0.21f}, {0.07f, 0.07f, 0.07f}, kSkin);
    }
    SceneObject* head = SceneObject::Create("RowerHead", &model);
    head->transform().SetLocalPosition({0.f, 0.50f, 0.f});
    AddShape(*head, Shape::Sphere, {0.21f, 0.21f, 0.21f}, kSkin);
    // Slightly wider than the head and raised by 0.055, so it covers the crown while the face
    // below stays visible. Shrinking it below the head's 0.21 would let the head show through.
    AddPart(*head, "RowerHat", Shape::Sphere, {0.f, 0.055f, -0.005f}, {0.225f, 0.15f, 0.225f}, kHat);
    AddPart(*head, "RowerPompom", Shape::Sphere, {0.f, 0.14f, 0.f}, {0.07f, 0.07f, 0.07f}, kCoat);
    for (float x : {-0.045f, 0.045f})
        AddPart(*head, "RowerEye", Shape::Sphere, {x, 0.f, 0.098f}, {0.03f, 0.035f, 0.02f}, kBearDark);
}

void FigureModels::RowingBoat(SceneObject& body) {
    // Floor above the swell, keel just under the water line.
    AddShape(body, Shape::Hull, {0.66f, 0.30f, 1.2f}, kHullWood, {0.f, 0.12f, 0.f})->shadowRadius = 0.62f;
    AddPart(body, "BoatSeat", Shape::Box, {0.f, 0.15f, -0.22f}, {0.52f, 0.04f, 0.13f}, kSeatWood);
    AddPart(body, "BoatSeat", Shape::Box, {0.f, 0.15f, 0.25f}, {0.50f, 0.04f, 0.13f}, kSeatWood);
}

// The origin is the middle of the shaft, so a rotation of this object swings both ends. The shaft
// ends at z 0.4 and the blade starts at 0.32, an overlap that leaves no gap between them.
void FigureModels::Paddle(SceneObject& paddle) {
    AddShape(paddle, Shape::Box, {0.04f, 0.04f, 0.8f}, kPaddleWood);
    AddPart(paddle, "PaddleBlade", Shape::Box, {0.f, 0.f, 0.42f}, {0.12f, 0.02f, 0.2f}, kPaddleWood);
}

void FigureModels::Floe(SceneObject& floe) {
    // The disc is lowered so that its top is at -0.1 + 0.15 = 0.05, just above the origin's height
    // where the bear stands.
    AddShape(floe, Shape::Cylinder, {1.1f, 0.3f, 1.1f}, palette::kIce, {0.f, -0.1f, 0.f})->receivesShadows = true;
    AddPart(floe, "SnowMound", Shape::Sphere, {-0.3f, 0.05f, 0.26f}, {0.42f, 0.24f, 0.36f}, kSnow);
    AddPart(floe, "SnowMound", Shape::Sphere, {0.32f, 0.04f, 0.2f}, {0.26f, 0.14f, 0.24f}, kSnow);
}

void FigureModels::Dock(SceneObject& boatStart) {
    // Beside the boat and back from the board's edge, so it never covers a cell.
    SceneObject* dock = SceneObject::Create("Dock", &boatStart);
    // The deck is 0.42 wide, so its near edge is at 0.64 - 0.21 = 0.43. The hull reaches 0.33 to
    // the side, which leaves a gap of 0.10 when the boat is centred on its start. Widening either
    // one uses up that gap.
    dock->transform().SetLocalPosition({0.64f, 0.f, -0.3f});
    engine::ShapeRenderer* deck = AddShape(*dock, Shape::Box, {0.42f, 0.07f, 1.0f}, kDeckWood, {0.f, 0.12f, 0.f});
    deck->bevel = 0.015f;
    deck->receivesShadows = true;
    // The posts rise to 0.08 + 0.17 = 0.25, above the deck's top at 0.155, so they show as stubs
    // at the corners.
    for (float x : {-0.17f, 0.17f})
        for (float z : {-0.45f, 0.45f}) AddPart(*dock, "DockPost", Shape::Cylinder, {x, 0.08f, z}, {0.09f, 0.34f, 0.09f}, kPostWood);
}

void FigureModels::SnowPatch(SceneObject& spot) {
    AddShape(spot, Shape::Cylinder, {0.7f, 0.12f, 0.7f}, kSnow, {0.f, -0.03f, 0.f})->receivesShadows = true;
}

}  // namespace content
