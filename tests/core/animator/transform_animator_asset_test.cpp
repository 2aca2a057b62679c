/*
 * Drives an animation asset frame by frame and checks the values it writes to transforms, when it
 * reports the end, and how it refuses or drops requests. Frames are fixed at 17 ms to match the
 * animation's step, so values can be worked out by hand. A test makes an asset with one of the
 * helpers, calls DoAnimate with transforms from the fixture's three objects, runs frames, and
 * reads either the transform itself or the poses collected by PoseRecorder. The asset lists its
 * requests while they run, and a finished or stopped one must leave that list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/animator/transform_animator_asset.h"
#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace com::velmor::core;
using engine::AnimationCurve;
using engine::Vector3;
using CoreEnums::AxisType;
using CoreEnums::TransitionType;

namespace {

// Writes the watched transform's local scale and position at every late tick, after routines ran.
class PoseRecorder : public engine::Component {
public:
    // Nothing is recorded while this is null. Once it is set, index 0 holds the pose at the end of
    // the next frame, one step after the one DoAnimate makes itself.
    engine::Transform* watched = nullptr;
    std::vector<Vector3> scales, positions;
    void OnLateTick() override {
        if (!watched) return;
        scales.push_back(watched->localScale());
        positions.push_back(watched->localPosition());
    }
};

// Frames of exactly one 17 ms cycle, so each frame runs one step of every animation.
class TransformAnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The expected values depend on this delta: with another frame length a frame would no
        // longer equal one step.
        engine().time().UseScriptedDelta(0.017);
        LoadTestScene([this] {
            for (const char* name : {"a", "b", "c"}) objects.push_back(engine::SceneObject::Create(name));
            recorder = engine::SceneObject::Create("recorder")->AddComponent<PoseRecorder>();
        });
        RunFrames(1);
    }
    // Goes from the transform's own scale to 2 in a straight line; from a scale of 1, the value at
    // time t is 1 + t.
    static std::shared_ptr<TransformAnimatorAsset> LinearScaleAsset() {
        auto asset = std::make_shared<TransformAnimatorAsset>();
        asset->isScalingAnimationEnabled = true;
        asset->animatedLocalScale = {2.f, 2.f, 2.f};
        asset->curveForLocalScaleAnimation = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        return asset;
    }
    // Here the animated position is an offset of 1 on y from where the transform stands, not a
    // place to end up.
    static std::shared_ptr<TransformAnimatorAsset> RaiseAsset(TransitionType type) {
        auto asset = std::make_shared<TransformAnimatorAsset>();
        asset->isPositionAnimationEnabled = true;
        asset->transitionTypeForPosition = type;
        asset->animatedLocalPosition = {0.f, 1.f, 0.f};
        asset->curveForPositionAnimation = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        return asset;
    }
    engine::Transform* T(int i) { return &objects[i]->transform(); }
    static constexpr const char* kBusy =
        "One of the 'transform' is busy with another animation. Failed To Execute the requested animation";

    std::vector<engine::SceneObject*> objects;
    PoseRecorder* recorder = nullptr;
};

TEST_F(TransformAnimatorTest, OneSecondRunsFiftyNineStepsThenTheFinalOne) {
    auto asset = LinearScaleAsset();
    int ends = 0;
    recorder->watched = T(0);
    asset->DoAnimate({T(0)}, [&] { ++ends; });
    // Read before any frame runs, because the first frame would already have moved it on.
    const float firstStep = T(0)->localScale().x;
    RunFrames(70);

    EXPECT_EQ(firstStep, 1.f) << "the step at t = 0 runs inside DoAnimate";
    // Frames 1 ... 58 show t = 17/1000 ... 986/1000; frame 59 the final values; then nothing moves.
    ASSERT_GE(recorder->scales.size(), 60u);
    // Steps fall at 0, 17, ... 986 ms, 59 in all, as 59 x 17 = 1003 passes the full second. For k
    // = 58 the scale is 1 + 0.986 = 1.986, found at index 57.
    for (int k = 1; k <= 58; ++k) EXPECT_NEAR(recorder->scales[k - 1].x, 1.f + 0.017f * k, 1e-4f) << "step " << k;
    EXPECT_EQ(recorder->scales[58], Vector3(2.f, 2.f, 2.f));
    EXPECT_EQ(recorder->scales.back(), Vector3(2.f, 2.f, 2.f));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(asset->ListOfDynamicAnimation().empty());
}

TEST_F(TransformAnimatorTest, PositionComesInFromTheOffsetOrGoesOutTowardsIt) {
    struct Case {
        TransitionType type;
        float firstY, lastStepY;
    };
    // Coming in, y is 1 - t, so the last step at 0.986 leaves 0.014. Going out, y is t and reaches
    // 0.986, and the final step then puts it back to 0.
    for (const Case c : {Case{TransitionType::TransitionIn, 1.f, 0.014f}, Case{TransitionType::TransitionOut, 0.f, 0.986f}}) {
        SCOPED_TRACE(c.type == TransitionType::TransitionIn ? "in" : "out");
        auto asset = RaiseAsset(c.type);
        T(1)->SetLocalPosition({3.f, 0.f, 0.f});
        recorder->watched = T(1);
        // Drops the first case's poses, so that index 57 means the same step in both.
        recorder->positions.clear();
        asset->DoAnimate({T(1)}, nullptr);
        EXPECT_NEAR(T(1)->localPosition().y, c.firstY, 1e-5f);
        RunFrames(60);
        ASSERT_GE(recorder->positions.size(), 59u);
        EXPECT_NEAR(recorder->positions[57].y, c.lastStepY, 1e-4f);
        // Both settle where they started.
        EXPECT_EQ(T(1)->localPosition(), Vector3(3.f, 0.f, 0.f));
    }
}

TEST_F(TransformAnimatorTest, ParentedTransformSettlesOnItsStartingLocalPosition) {
    T(1)->SetParent(T(0));
    T(0)->SetPosition({10.f, 0.f, 0.f});
    T(1)->SetLocalPosition({1.f, 0.f, 0.f});
    auto asset = RaiseAsset(TransitionType::TransitionIn);
    asset->DoAnimate({T(1)}, nullptr);
    RunFrames(60);
    EXPECT_EQ(T(1)->localPosition(), Vector3(1.f, 0.f, 0.f));
    // The parent stands at 10 and the child's local x is 1, giving 11 in the world. Mixing local
    // and world values would shift one of these two results.
    EXPECT_EQ(T(1)->position(), Vector3(11.f, 0.f, 0.f));
}

TEST_F(TransformAnimatorTest, BusyTransformsAreRefusedByTheSameAssetOnly) {
    auto asset = LinearScaleAsset();
    auto other = RaiseAsset(TransitionType::TransitionOut);
    int firstEnds = 0, refusedEnds = 0, otherEnds = 0;
    asset->DoAnimate({T(0), T(1)}, [&] { ++firstEnds; });
    // One busy transform refuses the whole request. T(2) was free and must stay so, which the
    // later request for it alone confirms.
    asset->DoAnimate({T(2), T(1)}, [&] { ++refusedEnds; });
    EXPECT_EQ(LinesOf(engine::LogType::Warning), std::vector<std::string>{kBusy});
    // Being busy is judged per asset, so a different asset may move T(1) while this one scales it.
    other->DoAnimate({T(1)}, [&] { ++otherEnds; });
    asset->DoAnimate({T(2)}, nullptr);
    // The first request and the one for T(2); the refused one left no entry.
    EXPECT_EQ(asset->ListOfDynamicAnimation().size(), 2u);
    RunFrames(60);
    EXPECT_EQ(firstEnds, 1);
    EXPECT_EQ(refusedEnds, 0);
    EXPECT_EQ(otherEnds, 1);

    // T(1) is free again once its request has ended, so this passes and the warning count stays at
    // one.
    asset->DoAnimate({T(1)}, [&] { ++firstEnds; });
    RunFrames(60);
    EXPECT_EQ(firstEnds, 2);
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
}

TEST_F(TransformAnimatorTest, DestroyedTransformStopsTheRequestAndFreesTheSurvivors) {
    auto asset = LinearScaleAsset();
    int ends = 0;
    asset->DoAnimate({T(0), T(1)}, [&] { ++ends; });
    RunFrames(10);
    // The request covers both transforms, so losing one ends it for the other as well: no end
    // call, and the survivor stops partway between 1 and 2.
    engine::Destroy(objects[0]);
    RunFrames(2);
    const Vector3 survivorScale = T(1)->localScale();
    EXPECT_GT(survivorScale.x, 1.f);
    EXPECT_LT(survivorScale.x, 2.f);
    RunFrames(60);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(T(1)->localScale(), survivorScale) << "the survivor keeps its last values";
    EXPECT_TRUE(asset->ListOfDynamicAnimation().empty());

    // Shows that the survivor is no longer held as busy. It carries on from its partial scale and
    // this time reaches the end.
    asset->DoAnimate({T(1)}, [&] { ++ends; });
    RunFrames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(LinesOf(engine::LogType::Warning).empty());
}

TEST_F(TransformAnimatorTest, ZeroDurationFinishesInsideTheCallAndLeavesTheList) {
    for (float duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        auto asset = LinearScaleAsset();
        asset->durationOfAnimation = duration;
        // The first pass leaves the scale at 2, so without this reset the second could pass
        // without having done anything.
        T(2)->SetLocalScale({1.f, 1.f, 1.f});
        int ends = 0;
        // No frame runs after this call, so the final value, the end call and the removal from the
        // list must all happen inside it.
        asset->DoAnimate({T(2)}, [&] { ++ends; });
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(T(2)->localScale(), Vector3(2.f, 2.f, 2.f));
        EXPECT_TRUE(asset->ListOfDynamicAnimation().empty());
    }
}

TEST_F(TransformAnimatorTest, SeparateAxesFollowTheirOwnCurves) {
    auto asset = std::make_shared<TransformAnimatorAsset>();
    asset->isScalingAnimationEnabled = true;
    asset->isRotationAnimationEnabled = true;
    asset->axisTypeForScalingAnimation = AxisType::Seperate;
    asset->axisTypeForRotationAnimation = AxisType::Seperate;
    asset->initialScalePoint = CoreEnums::InitialScalePoint::New;
    asset->initialLocalScale = {1.f, 1.f, 1.f};
    asset->animatedLocalScale = {3.f, 5.f, 1.f};
    asset->curveForLocalScaleAnimationOnX = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    asset->curveForLocalScaleAnimationOnY = AnimationCurve::Constant(0.f, 1.f, 0.5f);
    asset->curveForLocalScaleAnimationOnZ = AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f);  // clamped to 1
    asset->animatedLocalEulerAngle = {0.f, 90.f, 0.f};
    asset->curveForLocalEulerAngleAnimationOnY = AnimationCurve::Linear(0.f, 0.f, 1.f, 0.5f);
    T(0)->SetLocalScale({7.f, 7.f, 7.f});  // ignored: the scale starts from the asset's

    asset->DoAnimate({T(0)}, nullptr);
    // At t = 0, X is still at its start of 1, while Y's constant curve gives 1 + (5 - 1) x 0.5 = 3
    // from the first step on. Z goes from 1 to 1 and cannot change.
    EXPECT_EQ(T(0)->localScale(), Vector3(1.f, 3.f, 1.f));
    RunFrames(60);
    EXPECT_EQ(T(0)->localScale(), Vector3(3.f, 3.f, 1.f));
    // The curve ends at 0.5, so the turn stops at half of 90 degrees.
    EXPECT_NEAR(T(0)->localEulerAngles().y, 45.f, 1e-3f);
}

TEST_F(TransformAnimatorTest, MissingTransformOrUnsharedAssetIsRefusedWithAnError) {
    auto shared = LinearScaleAsset();
    TransformAnimatorAsset unshared;  // not owned by the resources: no handle can follow it
    unshared.isScalingAnimationEnabled = true;
    struct Case {
        const char* what;
        TransformAnimatorAsset* asset;
        std::vector<engine::Transform*> transforms;
    };
    const std::vector<Case> cases = {
        {"missing transform", shared.get(), {T(0), nullptr}},
        {"unshared asset", &unshared, {T(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's error, so that exactly one is expected again.
        logLines.clear();
        bool ended = false;
        c.asset->DoAnimate(c.transforms, [&] { ended = true; });
        RunFrames(60);
        EXPECT_FALSE(ended);
        EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 1u);
        EXPECT_TRUE(c.asset->ListOfDynamicAnimation().empty());
        EXPECT_EQ(T(0)->localScale(), Vector3(1.f, 1.f, 1.f));
    }
}

TEST_F(TransformAnimatorTest, AssetReleasedMidwayStopsItsRequestsQuietly) {
    auto asset = LinearScaleAsset();
    bool ended = false;
    asset->DoAnimate({T(0)}, [&] { ended = true; });
    RunFrames(5);
    const Vector3 scale = T(0)->localScale();
    // Releases the owning pointer in mid-run. The request must notice that its asset is gone,
    // leave the scale as it was and end its routine, which the count of active routines confirms.
    asset.reset();
    RunFrames(60);
    EXPECT_FALSE(ended);
    EXPECT_EQ(T(0)->localScale(), scale);
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
}

}  // namespace
