/*
 * Works out a low camera pose that looks down at a set pitch and backs away until boxes around the
 * dancing spots and the boat's start fit within the screen margins. Frame runs at each late tick,
 * gathers the places and compares everything the result depends on with the copy kept from the
 * last placing, searching again only when a bit differs. The pose goes into lowPose's transform,
 * not into the camera.
 */
#include "rescue/close_view_framing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/math/quaternion.h"
#include "flow/current_level_values.h"

namespace {
using engine::Vector3;

constexpr float kDeg2Rad = 3.14159265f / 180.f;
constexpr float kDistanceStep = 0.25f;

// Corners of a box standing on `at`: what of a figure or of the boat must stay on screen.
void AddBox(std::vector<Vector3>& points, Vector3 at, float halfWidth, float height) {
    for (float x : {-halfWidth, halfWidth})
        for (float y : {0.f, height})
            for (float z : {-halfWidth, halfWidth}) points.push_back(at + Vector3{x, y, z});
}
}  // namespace

// At most 1 + 9 + 10 + 3 + 4 = 27 floats and then the parent's 16, which fits the 48. Slots left
// over stay zero, so they compare equal. A new value that affects the pose has to be added here
// too.
CloseViewFraming::Inputs CloseViewFraming::InputsNow(const engine::Camera& camera,
                                                      const std::array<Vector3, 3>& stage, int stageCount) const {
    Inputs in{};
    size_t n = 0;
    const auto put = [&](float f) { in[n++] = f; };
    const auto putVector = [&](Vector3 v) { put(v.x), put(v.y), put(v.z); };
    put(static_cast<float>(stageCount));
    for (int i = 0; i < stageCount; ++i) putVector(stage[i]);
    for (float f : {camera.TanHalfView(), camera.aspect(), camera.nearClipPlane, pitchDegrees, closestDistance,
                    farthestDistance, centreScreenHeight, topScreenHeight, bottomScreenHeight, sideMargin})
        put(f);
    const engine::Transform& pose = lowPose->transform();
    putVector(pose.localPosition());
    const engine::Quaternion q = pose.localRotation();
    for (float f : {q.x, q.y, q.z, q.w}) put(f);
    if (const engine::Transform* parent = pose.parent())
        for (float f : parent->localToWorldMatrix()) put(f);
    return in;
}

// False leaves the pose untouched; true also covers the case where it was already in place.
bool CloseViewFraming::Frame() {
    const CurrentLevelValues* level = CurrentLevelValues::instance.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!lowPose || !level || !camera || camera->orthographic) return false;
    // The two dancing spots, then the boat's start.
    std::array<Vector3, 3> stage;
    int stageCount = 0;
    for (const auto& spot : {level->playerDancingPos, level->bearDancingPos})
        if (spot) stage[stageCount++] = spot->transform().position();
    if (stageCount == 0) return false;
    // The figures' spots come first, so indices below this get the tall boxes and the boat, if
    // there is one, the low box.
    const int spots = stageCount;
    if (level->playerInitialPos) stage[stageCount++] = level->playerInitialPos->transform().position();
    // Every frame asks, and the answer changes only when something it is made of does.
    const Inputs inputs = InputsNow(*camera, stage, stageCount);
    if (placed_ && std::memcmp(inputs.data(), placedFrom_.data(), sizeof(Inputs)) == 0) return true;

    std::vector<Vector3> points;
    // A figure is about half a cell wide and 0.6 tall; its dancing jump lands it a little off.
    for (int i = 0; i < spots; ++i) AddBox(points, stage[i], 0.35f, 0.75f);
    for (int i = spots; i < stageCount; ++i) AddBox(points, stage[i], 0.5f, 0.35f);

    Vector3 lo = points.front(), hi = points.front();
    for (const Vector3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Vector3 centre = (lo + hi) * 0.5f;
    const float pitch = pitchDegrees * kDeg2Rad;
    const Vector3 forward{0.f, -std::sin(pitch), std::cos(pitch)};
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(forward);
    const Vector3 up = rotation * Vector3::up(), right = rotation * Vector3::right();
    const float tanHalf = camera->TanHalfView(), aspect = camera->aspect();
    const float centreNdc = centreScreenHeight * 2.f - 1.f;

    // At this depth half the view is tanHalf * distance high, and raising the eye lowers the
    // centre: a share of 0.27 is 0.27 * 2 - 1 = -0.46, so the eye goes up by 0.46 of that half.
    const auto poseAt = [&](float distance) { return centre - forward * distance + up * (-centreNdc * tanHalf * distance); };
    const auto fits = [&](Vector3 eye) {
        for (const Vector3& p : points) {
            const Vector3 v = p - eye;
            const float z = Vector3::Dot(v, forward);
            // A point level with the eye or behind it would break the division by z below.
            if (z <= camera->nearClipPlane) return false;
            const float sx = 0.5f + 0.5f * Vector3::Dot(v, right) / (z * tanHalf * aspect);
            const float sy = 0.5f + 0.5f * Vector3::Dot(v, up) / (z * tanHalf);
            if (sx < sideMargin || sx > 1.f - sideMargin || sy < bottomScreenHeight || sy > topScreenHeight) return false;
        }
        return true;
    };
    // Tries 3.5, 3.75 and so on with the defaults and takes the first distance that fits. The last
    // one, at the farthest limit, is used without a test.
    float distance = closestDistance;
    while (distance < farthestDistance && !fits(poseAt(distance))) distance += kDistanceStep;
    lowPose->transform().SetPositionAndRotation(poseAt(distance), rotation);
    // Read again because the array taken above holds the low pose from before the move and would
    // not match next frame.
    placedFrom_ = InputsNow(*camera, stage, stageCount);
    placed_ = true;
    return true;
}

// Every frame: the level and the window's shape can change under a descent.
void CloseViewFraming::OnLateTick() { Frame(); }
