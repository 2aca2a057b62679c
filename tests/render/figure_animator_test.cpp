/*
 * Checks the poses that FigureAnimator derives from an Animator's bools and triggers. Time is
 * passed in as a number, so no frames need to run, and Motion reduces a span of poses to their
 * largest departure from the identity matrix, which stands for a figure at rest. FigureAnimator
 * remembers what earlier calls showed it, so the order of the PoseFor calls and their times
 * matters.
 */
#include <gtest/gtest.h>

#include "render/glm_math.h"

#include "render/figure_animator.h"
#include "support/engine_fixture.h"

namespace {

using render::FigureAnimator;

// The largest gap between two matching elements, 0 for equal matrices; it mixes rotation, scale
// and offset into one number.
float Difference(const glm::mat4& a, const glm::mat4& b) {
    float d = 0.f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) d = std::max(d, std::abs(a[c][r] - b[c][r]));
    return d;
}

class FigureAnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LoadTestScene([this] { animator = engine::SceneObject::Create("Bear")->AddComponent<engine::Animator>(); });
    }
    // How far the pose strays from standing still over a second, sampled at 30 points from t0.
    float Motion(float t0, float seconds = 1.f) {
        float most = 0.f;
        // The last sample falls at 29/30 of the span, so the end itself is not sampled.
        for (int i = 0; i < 30; ++i) most = std::max(most, Difference(figures.PoseFor(*animator, t0 + seconds * i / 30.f), glm::mat4(1.f)));
        return most;
    }
    engine::Animator* animator = nullptr;
    FigureAnimator figures;
};

TEST_F(FigureAnimatorTest, IdleFiguresOnlyBreathe) { EXPECT_LT(Motion(0.f), 0.05f); }

TEST_F(FigureAnimatorTest, RowingRocksTheFigure) {
    animator->SetBool("row", true);
    EXPECT_GT(Motion(0.f), 0.15f);
    animator->SetBool("row", false);
    // Starts at 2 s, well after the last rowing sample, so the figure has time to come to rest.
    EXPECT_LT(Motion(2.f), 0.05f);
}

struct TriggerCase {
    const char* name;
    float seconds;
};

class FigureTriggers : public FigureAnimatorTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(FigureTriggers, ATriggerPlaysItsMotionOnceFromWhenItWasSet) {
    const auto [name, seconds] = GetParam();
    // A trigger already set at the first call is taken as old and not played, so the animator has
    // to be shown once before SetTrigger.
    figures.PoseFor(*animator, 0.f);  // seen once before the trigger
    animator->SetTrigger(name);
    EXPECT_GT(Motion(1.f, seconds), 0.08f) << name;
    EXPECT_EQ(figures.ActiveMotion(*animator), name);
    // The engine never clears the trigger, yet the motion is not replayed.
    const glm::mat4 later = figures.PoseFor(*animator, 1.f + seconds + 0.05f);
    // A long jump passes into a dance instead of rest, so only the other motions must be still by
    // now.
    if (std::string(name) != "longJump") {
        EXPECT_LT(Difference(later, glm::mat4(1.f)), 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Motions, FigureTriggers,
                         ::testing::Values(TriggerCase{"jump", FigureAnimator::kJumpSeconds},
                                           TriggerCase{"longJump", FigureAnimator::kLongJumpSeconds},
                                           TriggerCase{"celebrate", FigureAnimator::kCelebrateSeconds},
                                           TriggerCase{"exited", FigureAnimator::kExitedSeconds}));

TEST_F(FigureAnimatorTest, AfterALongJumpTheFigureDancesUntilItRowsAgain) {
    figures.PoseFor(*animator, 0.f);
    animator->SetTrigger("longJump");
    // The first pose after the trigger starts the jump at 0 s; the samples below then begin 0.1 s
    // after it ends.
    figures.PoseFor(*animator, 0.f);
    EXPECT_GT(Motion(FigureAnimator::kLongJumpSeconds + 0.1f), 0.1f);
    animator->SetBool("row", true);
    // FigureAnimator is handed the animator only in its own calls, so a pose is taken while row is
    // true.
    figures.PoseFor(*animator, 3.f);
    animator->SetBool("row", false);
    EXPECT_LT(Motion(4.f), 0.05f);
}

TEST_F(FigureAnimatorTest, TriggersSetBeforeTheFirstDrawAreNotReplayed) {
    animator->SetTrigger("jump");
    figures.PoseFor(*animator, 5.f);
    EXPECT_EQ(figures.ActiveMotion(*animator), "");
}

TEST_F(FigureAnimatorTest, ForgetsAnimatorsThatAreGone) {
    animator->SetTrigger("jump");
    figures.PoseFor(*animator, 0.f);
    engine().DestroyImmediate(&animator->gameObject());
    figures.Prune();
    // The new animator could be given the memory of the destroyed one; state kept under the old
    // address would then show up as its motion.
    engine::Animator* fresh = nullptr;
    LoadTestScene([&] { fresh = engine::SceneObject::Create("Bear2")->AddComponent<engine::Animator>(); });
    EXPECT_EQ(figures.ActiveMotion(*fresh), "");
}

}  // namespace
