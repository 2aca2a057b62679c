/*
 * Checks how a currency balance is kept, changed and announced. A change sets a target and starts
 * a run that moves the shown balance towards it over several frames, storing the steps as it goes;
 * a change during a run moves the target instead of starting a second run. The fixture registers
 * settings with one currency worth 100, Make creates a manager on them, Listen records the step
 * and end calls, and RunUntilIdle drives frames until the run is over. Listen has to come before
 * the change it is meant to record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/accounts/account_manager.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace com::velmor::core;
using engine::PreferenceStore;
using State = CoreEnums::ValueChangedState;
// Names the first entry of the settings list, the one the tests also reach as currencyTypes[0].
constexpr auto kCash = AccountManagerCurrencyEnum::DEFAULT;

namespace {

struct Heard {
    double balance;
    State state;
};

class AccountManagerTest : public testing_support::EngineTest {
protected:
    AccountManagerTest() {
        settings = std::make_shared<AccountManagerSettings>();
        AccountManagerSettings::CurrecnyInfo cash;
        // The stored key is built from this name, giving AM_Currency_CASH, while the currency name
        // below is what GetNameOfCurrency returns.
        cash.enumName = "CASH";
        cash.currencyName = "Coins";
        cash.currencydefaultAmount = 100.0;
        settings->listOfCurrencyInfos.push_back(cash);
        engine().resources().RegisterAsset("AccountManagerSettings", settings);
    }
    AccountManager* Make(CoreEnums::InstanceBehaviour behaviour = CoreEnums::InstanceBehaviour::Singleton,
                         const char* name = "Accounts") {
        AccountManager* made = nullptr;
        // Behaviour and settings are assigned inside the template's build function, so they are in
        // place before Instantiate returns and a test reads a balance. The manager gets a plain
        // pointer to the settings; the fixture keeps them alive.
        engine::Instantiate(engine::TemplateObject{name, [&](engine::SceneObject& root) {
                                                       made = root.AddComponent<AccountManager>();
                                                       made->instanceBehaviour = behaviour;
                                                       made->accountManagerSettings = settings.get();
                                                   }});
        return made;
    }
    // Listens to every step and to the end of runs.
    void Listen(AccountManager& accounts) {
        accounts.OnBalanceChangeEvent([this](double b, State s) { steps.push_back({b, s}); },
                                      [this](double b, State s) { ends.push_back({b, s}); }, kCash);
        // Subscribing calls the listeners at once with the current balance, so those calls are
        // dropped to leave only what the test causes.
        steps.clear();
        ends.clear();
    }
    void RunUntilIdle(AccountManager& accounts) {
        // Gives up quietly after 600 frames; a run that hangs then shows in the checks that
        // follow.
        for (int i = 0; i < 600 && accounts.currencyTypes[0]->IsAnimationRunning(); ++i) RunFrames(1);
    }
    void SetUp() override { LoadTestScene([] {}); }

    std::shared_ptr<AccountManagerSettings> settings;
    std::vector<Heard> steps, ends;
};

TEST_F(AccountManagerTest, ANewPlayerStartsWithTheDefaultWhichIsStoredAtOnce) {
    AccountManager* accounts = Make();
    EXPECT_DOUBLE_EQ(accounts->GetCurrentBalance(kCash), 100.0);
    EXPECT_TRUE(PreferenceStore::HasKey("AM_Currency_CASH"));
    EXPECT_EQ(accounts->GetNameOfCurrency(kCash), "Coins");
    EXPECT_EQ(AccountManager::Instance.get(), accounts);
}

TEST_F(AccountManagerTest, TwoDeductionsOfEightyFromAHundredBothPassAndTheRunEndsOnMinusSixty) {
    AccountManager* accounts = Make();
    Listen(*accounts);
    // A deduction is checked against the shown balance, not the target. The first lowers the
    // target to 20 while the shown balance is still at least 80, so the second passes too and the
    // target becomes 100 - 80 - 80 = -60.
    EXPECT_TRUE(accounts->DeductBalance(80, kCash));
    EXPECT_GE(accounts->GetCurrentBalance(kCash), 80.0) << "the run has not moved the shown balance yet";
    EXPECT_TRUE(accounts->DeductBalance(80, kCash));
    RunUntilIdle(*accounts);
    EXPECT_DOUBLE_EQ(accounts->GetCurrentBalance(kCash), -60.0);
    // Two deductions but one end: the second joined the run already going.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_DOUBLE_EQ(ends[0].balance, -60.0);
    EXPECT_EQ(ends[0].state, State::VALUE_DECREASED);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i].balance, steps[i - 1].balance) << i;
}

TEST_F(AccountManagerTest, ADeductionBeyondTheShownBalanceIsRefused) {
    AccountManager* accounts = Make();
    EXPECT_FALSE(accounts->DeductBalance(100.5, kCash));
    EXPECT_TRUE(Logged("Insufficient Balance!!"));
    EXPECT_FALSE(accounts->currencyTypes[0]->IsAnimationRunning());
    // A refusal leaves the target alone, so no later run can carry the refused amount.
    EXPECT_DOUBLE_EQ(accounts->currencyTypes[0]->targetedAccountBalance(), 100.0);
    EXPECT_TRUE(accounts->DeductBalance(100, kCash)) << "exactly the balance is allowed";
}

TEST_F(AccountManagerTest, ADefaultRunMakesSixStepsFromTheOldBalanceThenEndsExactlyOnTheTarget) {
    AccountManager* accounts = Make();
    Listen(*accounts);
    accounts->AddBalance(50, kCash);
    RunUntilIdle(*accounts);
    ASSERT_EQ(steps.size(), 7u) << "six steps and the final one";
    EXPECT_DOUBLE_EQ(steps.front().balance, 100.0) << "the first step is at t = 0";
    EXPECT_DOUBLE_EQ(steps.back().balance, 150.0);
    for (const Heard& h : steps) EXPECT_EQ(h.state, State::VALUE_INCREASED);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].balance, steps[i - 1].balance);
    ASSERT_EQ(ends.size(), 1u);
    // A separate object with a default of 0 reads the same key, so 150 can only have come from the
    // store.
    EXPECT_DOUBLE_EQ(CurrencyType("CASH", 0).GetCurrentBalance(), 150.0) << "every step is stored";
}

TEST_F(AccountManagerTest, ChangesDuringARunMoveItsTargetAndItEndsOnce) {
    struct Case {
        std::vector<double> amounts;
        double end;
        State state;
    } cases[] = {
        {{10, 10}, 120, State::VALUE_INCREASED},
        {{0}, 100, State::VALUE_UNCHANGED},
        {{10, -30}, 80, State::VALUE_DECREASED},
    };
    for (const Case& c : cases) {
        // Clears the balance stored by the previous case, so the next manager starts from 100
        // again.
        PreferenceStore::DeleteAll();
        AccountManager* accounts = Make(CoreEnums::InstanceBehaviour::CashedAsInstance);
        Listen(*accounts);
        accounts->AddBalance(c.amounts[0], kCash);
        // Two frames put the second change in the middle of the run, not before or after it.
        RunFrames(2);
        for (size_t i = 1; i < c.amounts.size(); ++i) accounts->AddBalance(c.amounts[i], kCash);
        RunUntilIdle(*accounts);
        EXPECT_DOUBLE_EQ(accounts->GetCurrentBalance(kCash), c.end);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].state, c.state);
        if (c.state == State::VALUE_UNCHANGED) {
            for (const Heard& h : steps) EXPECT_EQ(h.state, State::VALUE_UNCHANGED);
        }
        engine::DestroyImmediate(&accounts->gameObject());
    }
}

TEST_F(AccountManagerTest, SubscribingCallsTheWholeListAtOnceWithTheBalanceUnchanged) {
    AccountManager* accounts = Make();
    std::vector<int> who;
    accounts->OnBalanceChangingEvent([&](double b, State s) { who.push_back(1); EXPECT_EQ(b, 100); EXPECT_EQ(s, State::VALUE_UNCHANGED); }, kCash);
    accounts->OnBalanceChangingEvent([&](double, State) { who.push_back(2); }, kCash);
    // The first subscription calls 1. The second calls the whole list again, 1 and 2. Subscribing
    // to the end event then calls the end list alone, adding just 3.
    EXPECT_EQ(who, (std::vector<int>{1, 1, 2}));
    accounts->OnBalanceChangingEndEvent([&](double, State) { who.push_back(3); }, kCash);
    EXPECT_EQ(who, (std::vector<int>{1, 1, 2, 3}));
}

TEST_F(AccountManagerTest, TheBalanceSurvivesARestartAndADisabledManagerStartsAfreshLater) {
    AccountManager* accounts = Make();
    // The target is now 60. Three frames are too few to reach it, so switching the object off
    // stops the shown balance strictly between 60 and 100.
    accounts->AddBalance(-40, kCash);
    RunFrames(3);
    accounts->gameObject().SetActive(false);  // ends the run where it is
    const double stopped = accounts->GetCurrentBalance(kCash);
    EXPECT_GT(stopped, 60.0);
    EXPECT_LT(stopped, 100.0);
    accounts->gameObject().SetActive(true);
    // Adding nothing starts a new run towards the kept target; the 40 is neither lost nor taken
    // twice.
    accounts->AddBalance(0, kCash);
    RunUntilIdle(*accounts);
    EXPECT_DOUBLE_EQ(accounts->GetCurrentBalance(kCash), 60.0) << "the next run reaches the true balance";

    engine::DestroyImmediate(&accounts->gameObject());
    AccountManager* again = Make();
    EXPECT_DOUBLE_EQ(again->GetCurrentBalance(kCash), 60.0);
}

TEST_F(AccountManagerTest, InstanceBehaviourDecidesWhoIsTheInstance) {
    AccountManager* first = Make();
    AccountManager* second = Make(CoreEnums::InstanceBehaviour::Singleton, "Second");
    // The surplus singleton is gone after this frame, so second must not be used from here on.
    RunFrames(1);
    EXPECT_EQ(AccountManager::Instance.get(), first);
    EXPECT_EQ(engine::SceneObject::Find("Second"), nullptr) << "a second singleton destroys itself";
    (void)second;
    AccountManager* reference = Make(CoreEnums::InstanceBehaviour::UseAsReference, "Reference");
    // A reference manager works on the same stored balance without claiming the instance; the
    // cached one below replaces it even though a singleton holds the place.
    EXPECT_EQ(AccountManager::Instance.get(), first);
    EXPECT_DOUBLE_EQ(reference->GetCurrentBalance(kCash), 100.0);
    AccountManager* cached = Make(CoreEnums::InstanceBehaviour::CashedAsInstance, "Cached");
    EXPECT_EQ(AccountManager::Instance.get(), cached);
}

TEST_F(AccountManagerTest, ACurrencyTheSettingsDoNotHaveIsReportedNotCrashedOn) {
    AccountManager* accounts = Make();
    // The settings have one currency, so index 3 is out of range. Four calls follow, each logging
    // one error and returning a neutral value where it returns anything: false, 0 or an empty
    // name.
    const auto unknown = static_cast<AccountManagerCurrencyEnum>(3);
    accounts->AddBalance(5, unknown);
    EXPECT_FALSE(accounts->DeductBalance(5, unknown));
    EXPECT_EQ(accounts->GetCurrentBalance(unknown), 0.0);
    EXPECT_EQ(accounts->GetNameOfCurrency(unknown), "");
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 4u);
    EXPECT_TRUE(Logged("AccountManager.AddBalance: no currency 3 in the settings"));
}

}  // namespace
