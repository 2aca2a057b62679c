/*
 * Checks how an action list stores, calls and removes its entries. Listeners, a free function and
 * lambdas write what they heard into one record, which the fixture empties before an invocation
 * and returns afterwards, so a test can compare the exact calls and their order. Targets are
 * components on scene objects, because an entry stops being called once its target is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/action_list.h"
#include "support/engine_fixture.h"

using namespace engine;
using Calls = std::vector<std::string>;

namespace {

// Points at the running fixture's record. FreeHear and the lambdas without captures have no other
// way to reach it; it is null again once the fixture is gone.
Calls* calls = nullptr;

class Listener : public Component {
public:
    std::string tag;
    void Hear(int value) { calls->push_back(tag + ".Hear " + std::to_string(value)); }
    void Other(int value) { calls->push_back(tag + ".Other " + std::to_string(value)); }
    void Fail(int) { throw std::runtime_error(tag + " refused"); }
};

void FreeHear(int value) { calls->push_back("free " + std::to_string(value)); }

class ActionListTest : public testing_support::EngineTest {
protected:
    ActionListTest() { calls = &heard; }
    ~ActionListTest() override { calls = nullptr; }
    // The listeners sit on separate objects, so one can be destroyed without the other.
    void SetUp() override {
        LoadTestScene([this] {
            a = SceneObject::Create("a")->AddComponent<Listener>();
            b = SceneObject::Create("b")->AddComponent<Listener>();
        });
        a->tag = "a";
        b->tag = "b";
    }
    Calls Invoke(int value) {
        heard.clear();
        list.Invoke(value);
        return heard;
    }

    ActionList<int> list;
    Calls heard;
    Listener* a = nullptr;
    Listener* b = nullptr;
};

TEST_F(ActionListTest, InvokesEveryKindOfEntryInOrderOfAdding) {
    EXPECT_TRUE(Invoke(1).empty());
    // The listener b is added before a although a was created first, so the order seen is that of
    // adding.
    list.Add(b, &Listener::Hear);
    list.Add(&FreeHear);
    list.Add([](int v) { calls->push_back("lambda " + std::to_string(v)); });
    list.Add(a, &Listener::Hear);
    EXPECT_EQ(Invoke(7), (Calls{"b.Hear 7", "free 7", "lambda 7", "a.Hear 7"}));
    EXPECT_EQ(Invoke(8).size(), 4u);
}

TEST_F(ActionListTest, RemoveDropsOnlyTheLastEntryOfThatTargetAndOperation) {
    list.Add(a, &Listener::Hear);
    list.Add(b, &Listener::Hear);
    list.Add(a, &Listener::Other);
    list.Add(a, &Listener::Hear);
    // Two entries match; the one added last goes, which leaves a.Hear ahead of b.Hear.
    list.Remove(a, &Listener::Hear);
    EXPECT_EQ(Invoke(1), (Calls{"a.Hear 1", "b.Hear 1", "a.Other 1"}));
    list.Remove(b, &Listener::Other);  // never added: nothing changes
    list.Remove(&FreeHear);
    EXPECT_EQ(list.Count(), 3);
    list.Remove(a, &Listener::Hear);
    list.Remove(a, &Listener::Hear);
    EXPECT_EQ(Invoke(2), (Calls{"b.Hear 2", "a.Other 2"}));
}

TEST_F(ActionListTest, LambdasAreRemovedByTargetAndTag) {
    // The tags are told apart by address, not by value: both are 0.
    static const int first = 0, second = 0;
    list.Add([](int) { calls->push_back("first"); }, a, &first);
    list.Add([](int) { calls->push_back("second"); }, a, &second);
    list.Add([](int) { calls->push_back("first of b"); }, b, &first);
    list.Remove(a, &first);
    EXPECT_EQ(Invoke(0), (Calls{"second", "first of b"}));
}

TEST_F(ActionListTest, EntriesOfADestroyedTargetAreSkipped) {
    list.Add(a, &Listener::Hear);
    list.Add([](int) { calls->push_back("lambda of a"); }, a);
    list.Add(b, &Listener::Hear);
    Destroy(&a->gameObject());
    EXPECT_EQ(Invoke(1).size(), 3u) << "destroy takes effect at the end of the frame";
    RunFrames(1);
    EXPECT_EQ(Invoke(2), (Calls{"b.Hear 2"}));
    EXPECT_EQ(list.LiveCount(), 1);
}

TEST_F(ActionListTest, AFailingEntryEndsThatInvocationOnly) {
    list.Add(a, &Listener::Hear);
    list.Add(b, &Listener::Fail);
    list.Add(a, &Listener::Other);
    // a.Other comes after the failing entry and is not reached; the exception is logged instead of
    // leaving Invoke.
    EXPECT_EQ(Invoke(1), (Calls{"a.Hear 1"}));
    ASSERT_EQ(LinesOf(LogType::Exception).size(), 1u);
    EXPECT_NE(LinesOf(LogType::Exception)[0].find("b refused"), std::string::npos);
    EXPECT_EQ(Invoke(2), (Calls{"a.Hear 2"}));
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(ActionListTest, ChangesDuringAnInvocationApplyToTheNextOne) {
    list.Add([this](int) {
        calls->push_back("adder");
        list.Add(b, &Listener::Hear);
        list.Remove(a, &Listener::Hear);
    });
    list.Add(a, &Listener::Hear);
    // The running invocation keeps to the entries it began with: a is still called after its
    // removal, and b is not called yet.
    EXPECT_EQ(Invoke(1), (Calls{"adder", "a.Hear 1"}));
    // The adder adds b a second time here, but only the entry from the first round is called.
    EXPECT_EQ(Invoke(2), (Calls{"adder", "b.Hear 2"}));
}

}  // namespace
