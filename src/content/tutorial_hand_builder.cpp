/*
 * Builds the tutorial hand out of coloured blocks and aims it at the first move of the solved
 * level. Build creates the hidden hand, registers a callback on the tutorial level and gives the
 * hand to TutorialManagerDragging. When that level is built, the callback sets the motion's target
 * and drag offset from the solution, so until then the hand has nothing to drag.
 */
#include "content/tutorial_hand_builder.h"

#include "board/ice_tile_chunk.h"
#include "content/level_captions_content.h"
#include "content/level_holder_content.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/tutorial_hand_drag_motion.h"
#include "flow/tutorial_manager_dragging.h"
#include "puzzle/level_geometry.h"

namespace content {

namespace {

using engine::SceneObject;

constexpr engine::Color kSkin{1.00f, 0.82f, 0.66f, 1.f};
// The darker tone sets the thumb and the three folded fingers apart from the palm and the index
// finger.
constexpr engine::Color kSkinShade{0.86f, 0.62f, 0.48f, 1.f};
constexpr engine::Color kNail{1.00f, 0.93f, 0.88f, 1.f};
constexpr engine::Color kCuff{0.20f, 0.36f, 0.70f, 1.f};

// One block of the hand, spanning a part of the hand's box (fractions, origin bottom-left).
void Part(SceneObject* hand, const char* name, engine::Vector2 min, engine::Vector2 max, engine::Color color) {
    SceneObject* o = SceneObject::Create(name, hand);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    // With no extra size the block fills exactly its fractions of the hand: the palm, 0.1 to 0.9
    // by 0.08 to 0.58 of 84 x 132, comes to 67.2 x 66 pixels.
    rect->sizeDelta = {};
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
}

}  // namespace

// A pointing hand seen from the back, its fingertip at the pivot.
SceneObject* TutorialHandBuilder::BuildHand(SceneObject* uiRoot, const char* name) {
    SceneObject* hand = SceneObject::Create(name, uiRoot);
    auto* rect = hand->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {84.f, 132.f};
    // Matches the index finger below, which spans 0.19 to 0.41 across, with its middle at 0.3, and
    // reaches the top edge. Moving the finger means moving the pivot too, or the hand will point
    // beside its target.
    rect->pivot = {0.3f, 1.f};
    Part(hand, "Thumb", {0.f, 0.26f}, {0.2f, 0.5f}, kSkinShade);
    Part(hand, "Palm", {0.1f, 0.08f}, {0.9f, 0.58f}, kSkin);
    Part(hand, "MiddleFinger", {0.42f, 0.5f}, {0.6f, 0.68f}, kSkinShade);
    Part(hand, "RingFinger", {0.6f, 0.47f}, {0.76f, 0.64f}, kSkinShade);
    Part(hand, "LittleFinger", {0.76f, 0.44f}, {0.9f, 0.6f}, kSkinShade);
    Part(hand, "IndexFinger", {0.19f, 0.5f}, {0.41f, 1.f}, kSkin);
    // Lies inside the index finger's box, so it is added after the finger.
    Part(hand, "Nail", {0.23f, 0.86f}, {0.37f, 0.97f}, kNail);
    Part(hand, "Cuff", {0.12f, 0.f}, {0.88f, 0.1f}, kCuff);
    hand->AddComponent<TutorialHandDragMotion>();
    hand->SetActive(false);
    return hand;
}

namespace {

// The hand drags the chunk of the level's first winning move onto the cells it lands on.
void ShowFirstMove(TutorialHandDragMotion& motion, const LevelSceneObjects& level) {
    const puzzle::LevelSolution solution = LevelCaptionsContent::SolutionOf(level.data);
    if (!solution.solved || solution.moves.empty()) {
        engine::Log::Warning("Tutorial: the first level has no move to show; the hand points at its first chunk");
        // Only the target is set here; dragOffset keeps the value it had.
        if (!level.icetileChunks.empty() && level.icetileChunks.front())
            motion.target = &level.icetileChunks.front()->gameObject();
        return;
    }
    const puzzle::Move& move = solution.moves.front();
    // The move names its chunk by index into the level's list. An index out of range or an empty
    // handle leaves the motion without a target.
    if (move.chunk < 0 || move.chunk >= static_cast<int>(level.icetileChunks.size()) || !level.icetileChunks[move.chunk])
        return;
    motion.target = &level.icetileChunks[move.chunk]->gameObject();
    const puzzle::LevelData& data = level.data;
    const puzzle::Point3 from = puzzle::LevelGeometry::CellCentre(data, data.RowOf(move.from), data.CollumnOf(move.from));
    const puzzle::Point3 to = puzzle::LevelGeometry::CellCentre(data, data.RowOf(move.to), data.CollumnOf(move.to));
    // Only the difference between the two cells counts, so it does not matter where the chunk's
    // own origin lies.
    const engine::Vector3 local{to.x - from.x, to.y - from.y, to.z - from.z};
    engine::SceneObject* holder = level.levelHolder.get();
    // The offset is a displacement, not a point: it has to turn with the level holder but must not
    // pick up the holder's position. Without a holder it is used unturned.
    motion.dragOffset = holder ? holder->transform().TransformDirection(local) : local;
}

}  // namespace

void TutorialHandBuilder::Build(GameSceneObjects& built) {
    SceneObject* root = built.sceneRoot.get();
    SceneObject* uiRoot = built.uiRoot.get();
    if (!root || !uiRoot) return;
    SceneObject* hand = BuildHand(uiRoot, "TutorialHand");
    auto* motion = hand->GetComponent<TutorialHandDragMotion>();
    // With no level at this index, the hand and the manager are still created, but the motion gets
    // no target.
    if (static_cast<int>(built.levels.size()) > kTutorialLevelIndex)
        built.levels[kTutorialLevelIndex]->WhenBuilt(
            [motion](const LevelSceneObjects& level) { ShowFirstMove(*motion, level); }, motion);
    auto* tutorial = SceneObject::Create("TutorialManagerDragging", root)->AddComponent<TutorialManagerDragging>();
    tutorial->tutInitialHolder = hand;
    // Must be the same level that the motion was aimed at above, since the hand shows that level's
    // move.
    tutorial->tutIndex = kTutorialLevelIndex;
    tutorial->turnOffDelay = 0.3f;
}

}  // namespace content
