/*
 * Checks how a new player is taught: which novelties a level brings, the hand that acts out the
 * winning drag, and the captions shown as play begins. The novelty tests work on level data alone.
 * The scene tests build the whole game scene through Build, then move the state machine to
 * gameStart, which brings up the hand and the caption. They compare what is on screen with the
 * same level data and solution that the scene was built from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ice_tile_chunk.h"
#include "content/game_scene_recipe.h"
#include "content/level_captions_content.h"
#include "content/level_holder_content.h"
#include "content/level_library.h"
#include "engine/camera/camera.h"
#include "engine/physics/scene_components.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_captions.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/tutorial_hand_drag_motion.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_geometry.h"
#include "support/engine_fixture.h"

namespace content {
namespace {

// Reads the real content folder, so the expectations below that name a level by number depend on
// the order of the shipped levels and must change with it.
std::vector<puzzle::LevelData> ShippedLevels() {
    return GameSceneRecipe::LevelsToPlay(LevelLibrary::LoadFolder(LevelLibrary::DefaultFolder()).levels);
}

// Uses EXPECT because GoogleTest's ASSERT macros work only in functions returning void. The text
// must therefore be a valid level, as the result is read either way.
puzzle::LevelData Parse(const char* text) {
    puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(text, "test.level");
    EXPECT_TRUE(parsed.ok()) << parsed.error.Describe();
    return *parsed.level;
}

std::vector<std::string> Keys(const std::vector<LevelCaptions::Novelty>& novelties) {
    std::vector<std::string> keys;
    for (const auto& n : novelties) keys.push_back(n.key);
    return keys;
}

TEST(LevelNoveltiesTest, EachLevelNamesWhatItBringsBeyondTheFirstLevel) {
    const std::vector<puzzle::LevelData> shipped = ShippedLevels();
    ASSERT_GE(shipped.size(), 6u);
    // The shipped run: the drag first; "The Rock" brings a rock; "Double Wall" two floes to move.
    EXPECT_EQ(Keys(LevelCaptionsContent::NoveltiesOf(shipped, 0)), std::vector<std::string>{"Drag"});
    EXPECT_EQ(Keys(LevelCaptionsContent::NoveltiesOf(shipped, 1)), std::vector<std::string>{});
    EXPECT_EQ(Keys(LevelCaptionsContent::NoveltiesOf(shipped, 2)), std::vector<std::string>{"Rock"});
    EXPECT_EQ(Keys(LevelCaptionsContent::NoveltiesOf(shipped, 3)), std::vector<std::string>{});
    // "Rock" appears here although level 2 already brought it: novelties are measured against the
    // first level, not against those in between. Saying a caption only once is left to the stored
    // keys, which the last test covers.
    EXPECT_EQ(Keys(LevelCaptionsContent::NoveltiesOf(shipped, 5)), (std::vector<std::string>{"Rock", "SeveralMoves"}));
    EXPECT_EQ(LevelCaptionsContent::NoveltiesOf(shipped, 0).front().caption, "Drag the ice to open a way for the boat");

    // A first level of short floes leaves the long floe to be told later; a floe that has to
    // make way and then come back moves twice.
    const puzzle::LevelData shortFirst = Parse("water:\n. . D\n. . .\nS . .\nice:\n. . .\na . .\n. . .\n");
    // The floe is three cells long against one cell in the first level, and neither board has a
    // rock, so "LongFloe" is the only key.
    const puzzle::LevelData longFloe = Parse("water:\n. . . D\n. . . .\n. . . .\nS . . .\nice:\n. . . .\na a a .\n. . . .\n. . . .\n");
    const std::vector<puzzle::LevelData> made = {shortFirst, longFloe};
    EXPECT_EQ(Keys(LevelCaptionsContent::NoveltiesOf(made, 1)), std::vector<std::string>{"LongFloe"});
    EXPECT_TRUE(LevelCaptionsContent::NoveltiesOf(made, 5).empty()) << "no such level";
}

class OnboardingSceneTest : public testing_support::EngineTest {
protected:
    // The levels are kept in the member before the build because the tests later look up moves and
    // cells in them. The state machine is fetched only after the first frame has run.
    void Build(std::vector<puzzle::LevelData> levels) {
        levels_ = std::move(levels);
        LoadTestScene([&] { built = GameSceneRecipe::Build(levels_); }, GameSceneRecipe::kSceneName);
        RunFrames(1);
        machine = GameStatesControl::instance.get();
    }
    engine::Text* Caption() const {
        engine::SceneObject* o = engine::SceneObject::Find("LevelCaption");
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    std::vector<puzzle::LevelData> levels_;
    GameSceneObjects built;
    GameStatesControl* machine = nullptr;
};

TEST_F(OnboardingSceneTest, TheHandPressesOnTheSolvingChunkSlidesItToItsCellsAndLifts) {
    Build(ShippedLevels());
    machine->ChangeGameStateTo(machine->gameStart.get());
    engine::SceneObject* hand = engine::SceneObject::Find("TutorialHand");
    ASSERT_TRUE(hand && hand->activeInHierarchy());
    auto* motion = hand->GetComponent<TutorialHandDragMotion>();

    const puzzle::LevelData& level = levels_.front();
    const puzzle::LevelSolution solution = LevelCaptionsContent::SolutionOf(level);
    ASSERT_TRUE(solution.solved && !solution.moves.empty());
    // The move's chunk number indexes the scene's chunks directly, so the scene must create them
    // in the order of the level data.
    const puzzle::Move& move = solution.moves.front();
    IceTileChunk* chunk = built.levels.front()->Objects().icetileChunks[move.chunk].get();
    EXPECT_EQ(motion->target.get(), &chunk->gameObject()) << "the hand drags the chunk of the winning move";
    // Cell centres are given in the level holder's own space and need its transform to become
    // world positions.
    const auto cell = [&](int index) {
        const puzzle::Point3 p = puzzle::LevelGeometry::CellCentre(level, level.RowOf(index), level.CollumnOf(index));
        return built.levels.front()->Objects().levelHolder->transform().TransformPoint({p.x, p.y, p.z});
    };
    const engine::Vector2 grip = ScreenOf(chunk->transform().position());
    // Adds the distance between the two cells to the chunk's position, rather than taking the
    // target cell itself, so it also holds for a long floe whose position is not the centre of the
    // cell the move names.
    const engine::Vector2 landing = ScreenOf(chunk->transform().position() + (cell(move.to) - cell(move.from)));
    // The 40 pixels also keep the two 8 pixel circles used below from overlapping, so a fingertip
    // cannot count as being at the grip and the landing at once.
    ASSERT_GT((landing - grip).magnitude(), 40.f) << "the move is a drag, not a tap";

    // One cycle, frame by frame: where the fingertip is and whether it presses.
    bool pressedOnGrip = false, pressedOnLanding = false, liftedOnLanding = false;
    // At 60 frames a second this covers one cycle; a cycle of 2 seconds, for example, would take
    // 120 frames.
    for (int frame = 0; frame < static_cast<int>(motion->cycleSeconds * 60.f); ++frame) {
        RunFrames(1);
        // The fingertip is the hand's pivot: 0.3 across, at the top.
        const engine::Rect r = engine::RectTransform::ScreenRectOf(*hand);
        const engine::Vector2 tip{r.x + 0.3f * r.width, r.max().y};
        // The hand shows a press by shrinking, so a scale below 1 means the finger is down.
        const bool pressed = hand->transform().localScale().x < 1.f;
        if ((tip - grip).magnitude() < 8.f && pressed) pressedOnGrip = true;
        // The conditional picks which of the two flags to set. The flags record that each moment
        // occurred, not in which order.
        if ((tip - landing).magnitude() < 8.f) (pressed ? pressedOnLanding : liftedOnLanding) = true;
    }
    EXPECT_TRUE(pressedOnGrip) << "presses on the chunk";
    EXPECT_TRUE(pressedOnLanding) << "holds it down over its landing cells";
    EXPECT_TRUE(liftedOnLanding) << "lifts there";
}

TEST_F(OnboardingSceneTest, EachCaptionIsSaidOnceAsPlayBeginsAndGivesWayToTheResult) {
    Build(ShippedLevels());
    auto found = engine::ActiveComponentsInScenes<LevelCaptions>();
    ASSERT_EQ(found.size(), 1u);
    LevelCaptions* captions = found.front();
    // Replaces the real source with the same two novelties for every level, so what is shown
    // depends only on which keys are already stored.
    captions->noveltiesOf = [](int) {
        return std::vector<LevelCaptions::Novelty>{{"A", "first news"}, {"B", "second news"}};
    };
    // One caption is said per start of play: the first start uses up "A", the second "B", and the
    // third finds nothing new and shows an empty text.
    const char* expected[] = {"first news", "second news", ""};
    for (const char* caption : expected) {
        // Goes back to the menu first so that gameStart is entered afresh each time round.
        machine->ChangeGameStateTo(machine->menuIdle.get());
        machine->ChangeGameStateTo(machine->gameStart.get());
        ASSERT_NE(Caption(), nullptr);
        EXPECT_EQ(Caption()->text, caption);
    }
    EXPECT_EQ(engine::PreferenceStore::GetInt(LevelCaptions::ShownKey("A")), 1);
    machine->ChangeGameStateTo(machine->menuIdle.get());
    // Forgetting "B" makes it news again, while "A" stays marked, so the next start must skip the
    // first novelty and show the second.
    engine::PreferenceStore::DeleteKey(LevelCaptions::ShownKey("B"));
    machine->ChangeGameStateTo(machine->gameStart.get());
    engine::Text* shown = Caption();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "second news");
    // The caption's pointer was taken before this call, so the check below can look at the same
    // object after it has been hidden.
    LevelResultEvaluationSystem::instance->SetLevelResultTo(LevelResultEvaluationSystem::LevelResultType::Success);
    EXPECT_FALSE(shown->gameObject().activeInHierarchy()) << "the result's banner takes its place";
}

}  // namespace
}  // namespace content
