/*
 * Exercises the shared value assets by writing to them and reading them back without running
 * frames. A reference resolves to its own constant or to the asset it points at, and a missing
 * asset shows up as a warning in the fixture's log, so warnings are counted along with values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/variables/bool_variable.h"
#include "core/variables/float_reference.h"
#include "core/variables/float_variable.h"
#include "core/variables/int_variables.h"
#include "core/variables/layer_variable.h"
#include "core/variables/range_variable.h"
#include "core/variables/string_variable.h"
#include "core/variables/tag_variable.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "support/engine_fixture.h"

using namespace com::velmor::core;
using engine::LogType;
using engine::Vector2;

namespace {

using VariableAssetsTest = testing_support::EngineTest;

TEST_F(VariableAssetsTest, FloatReferenceReadsConstantVariableOrWarnsAndFallsBack) {
    auto shared = std::make_shared<FloatVariable>();
    shared->Value = 2.5f;

    FloatReference byCode;
    EXPECT_EQ(static_cast<float>(byCode), 0.f);

    FloatReference constant(4.f);
    constant.Variable = shared.get();
    EXPECT_EQ(constant.Value(), 4.f) << "a constant wins over an assigned variable";

    FloatReference linked(4.f);
    linked.UseConstant = false;
    linked.Variable = shared.get();
    // The shared value goes from 2.5 to 3 while the reference's own constant stays 4, so reading 3
    // shows that the variable is looked up at read time.
    shared->ApplyChange(0.5f);
    EXPECT_EQ(linked.Value(), 3.f) << "the reference follows the shared value";
    EXPECT_TRUE(LinesOf(LogType::Warning).empty());

    FloatReference unassigned(7.f);
    unassigned.UseConstant = false;
    EXPECT_EQ(unassigned.Value(), 7.f);
    EXPECT_EQ(unassigned.Value(), 7.f);
    // Each read of the unassigned reference warns again, so two reads leave two lines.
    EXPECT_EQ(LinesOf(LogType::Warning),
              (std::vector<std::string>{kVariableNotAssignedWarning, kVariableNotAssignedWarning}));

    // A variable that is gone reads as unassigned rather than as freed memory.
    linked.Variable = std::make_shared<FloatVariable>().get();
    // The temporary shared_ptr dies at the end of the statement above, so this read falls back to
    // the constant 4 and adds a third warning.
    EXPECT_EQ(linked.Value(), 4.f);
    EXPECT_EQ(LinesOf(LogType::Warning).size(), 3u);
}

TEST_F(VariableAssetsTest, SetValueFromAnotherAssetCopiesRatherThanLinks) {
    FloatVariable a, b;
    b.Value = 1.f;
    a.SetValue(b);
    // Changes the source after the copy; a link would turn a into 9 as well.
    b.SetValue(9.f);
    EXPECT_EQ(a.Value, 1.f);

    BoolVariable on, off;
    on.SetValue(true);
    off.SetValue(on);
    on.SetValue(false);
    EXPECT_TRUE(off.Value);

    TagVariable tag, other;
    other.SetValue("Player");
    tag.SetValue(other);
    other.SetValue("Enemy");
    EXPECT_EQ(tag.Value, "Player");
}

TEST_F(VariableAssetsTest, ApplyChangeAddsAppendsAndWrapsLikeThirtyTwoBitInts) {
    StringVariable text, suffix;
    text.SetValue("ab");
    text.ApplyChange(std::string("c"));
    EXPECT_EQ(text.Value, "abc");
    StringVariable empty;
    suffix.SetValue("x");
    empty.ApplyChange(suffix);
    EXPECT_EQ(empty.Value, "x");

    IntVariables count, step;
    count.SetValue(40);
    step.SetValue(2);
    count.ApplyChange(step);
    EXPECT_EQ(count.Value, 42);
    count.SetValue(INT_MAX);
    count.ApplyChange(1);
    // Signed overflow is undefined in C++, so ApplyChange must not rely on a bare int addition to
    // get here.
    EXPECT_EQ(count.Value, INT_MIN);

    FloatVariable f;
    f.SetValue(1.f);
    f.ApplyChange(-3.f);
    EXPECT_EQ(f.Value, -2.f);
}

TEST_F(VariableAssetsTest, RangeAppliesNoClampingAndReportsItsBounds) {
    RangeVariable range;
    range.SetValue(Vector2{0.2f, 0.8f});
    // The addition is per component: 0.2 + 0.5 = 0.7 and 0.8 + 0.5 = 1.3, which is stored although
    // it lies beyond the upper bound of 1.
    range.ApplyChange(Vector2{0.5f, 0.5f});
    EXPECT_FLOAT_EQ(range.Min(), 0.7f);
    EXPECT_FLOAT_EQ(range.Max(), 1.3f);
    EXPECT_EQ(range.MinRange(), 0.f);
    EXPECT_EQ(range.MaxRange(), 1.f);

    RangeVariable reversed;
    reversed.SetValue(Vector2{5.f, -5.f});
    range.ApplyChange(reversed);
    // A minimum above the maximum is kept and not swapped: 0.7 + 5 = 5.7 and 1.3 - 5 = -3.7.
    EXPECT_FLOAT_EQ(range.Min(), 5.7f);
    EXPECT_FLOAT_EQ(range.Max(), -3.7f);
}

TEST_F(VariableAssetsTest, LayerValueFollowsTheEnginesLayerNames) {
    LayerVariable layer;
    layer.SetValue("Water");
    EXPECT_EQ(layer.NameOfLayer(), "Water");
    EXPECT_EQ(layer.Value(), 4);

    layer.SetValue("Icebergs");
    // No layer has this name yet, hence -1. The name is looked up at read time, so once layer 9
    // gets it the same variable gives 9 without another SetValue.
    EXPECT_EQ(layer.Value(), -1);
    engine::LayerMask::SetLayerName(9, "Icebergs");
    EXPECT_EQ(layer.Value(), 9);
}

}  // namespace
