/*
 * Checks how ABMan takes test values from remote config, keeps them in PreferenceStore, converts
 * them when read, and lets a panel change them. Serve sets the service's answer, then Build makes
 * a fresh module that reads this answer while building its table, so Serve has to come first.
 * Stored values outlive a module within a test, which lets a second Build play the part of a later
 * run of the game. Results are read through ABMan's static getters, through the store under
 * "AB_KEY_" plus the title, and through the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/ab/ab_man.h"
#include "sdk/ab/test_ab_controller.h"
#include "sdk/bootstrap/string_debug.h"
#include "support/engine_fixture.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"

using namespace BrivelSDK;
using engine::PreferenceStore;

namespace {

constexpr ABtype kLives{1};
constexpr ABtype kSpeed{2};

class ABManTest : public testing_support::EngineTest {
protected:
    // The service's answer for this build.
    void Serve(const std::string& json) {
        // ASSERT_TRUE leaves only Serve, so after text that does not parse the calling test goes
        // on, with the failure and the parser's error recorded.
        std::string error;
        ASSERT_TRUE(vendor::AdMediationSdk::Current().remoteConfig().LoadText(json, error)) << error;
    }
    // One build of the game: a fresh module whose table is built from `entries`.
    ABMan* Build(std::vector<ABKeep> entries) {
        // The key list is static and outlives the module, so it is emptied here to let the same
        // titles be built again within one test.
        HardData<std::string>::keyList().clear();
        engine::SceneObject* o = engine::SceneObject::Create("AB");
        auto* man = o->AddComponent<ABMan>();
        man->loglevel = LogLevel::All;
        man->AB_entries = std::move(entries);
        // Called for its side effect: it builds the table from AB_entries, so the entries have to
        // be in place first. The log level is also set before it, because the tests look for lines
        // logged during the build.
        man->allSettings();
        return man;
    }
    // Fields not set here keep ABKeep's defaults; tests that need platform switches or display
    // definitions set them on the returned copy before Build.
    static ABKeep Entry(const std::string& title, ABtype type, bool isVolatile = false) {
        ABKeep k;
        k.title = title;
        k.ab_type = type;
        k.isVolatile = isVolatile;
        return k;
    }
    // The match includes the colour markup, so a line with the right words in another colour does
    // not count.
    bool LoggedAB(const std::string& text) const { return Logged(StringDebug::Colored(text, "22AA22")); }
};

// Three builds follow two tests. "lives" stores 3 and keeps it through the answers 5 and nothing,
// while the volatile "speed" goes from 1.5 to 2 and then to empty.
TEST_F(ABManTest, AStoredTestKeepsItsFirstValueAndAVolatileOneFollowsTheServiceEachBuild) {
    Serve(R"({"lives": "3", "speed": "1.5"})");
    Build({Entry("lives", kLives), Entry("speed", kSpeed, true)});
    EXPECT_EQ(ABMan::GetValue_Int(kLives), 3);
    EXPECT_FLOAT_EQ(ABMan::GetValue_Float(kSpeed), 1.5f);

    Serve(R"({"lives": "5", "speed": "2"})");
    Build({Entry("lives", kLives), Entry("speed", kSpeed, true)});
    EXPECT_EQ(PreferenceStore::GetString("AB_KEY_lives"), "3");
    // The new answer is still logged as retrieved, although the stored 3 wins over it.
    EXPECT_TRUE(LoggedAB("[AB test] lives id has retrieved value: 5"));
    EXPECT_EQ(PreferenceStore::GetString("AB_KEY_speed"), "2");
    // The line gives the new value first and the replaced one after "from".
    EXPECT_TRUE(LoggedAB("[AB test] speed key value set: 2 from 1.5"));

    Serve("{}");  // the service has nothing this time
    Build({Entry("lives", kLives), Entry("speed", kSpeed, true)});
    EXPECT_EQ(PreferenceStore::GetString("AB_KEY_lives"), "3");
    EXPECT_EQ(PreferenceStore::GetString("AB_KEY_speed"), "") << "a volatile test takes the empty answer too";
}

// An empty stored value does not count as a kept one. The first build leaves "" in the store, so
// the 4 served to the second build is still accepted, even though the test is not volatile.
TEST_F(ABManTest, ATestWithNoValueYetTakesTheFirstNonEmptyAnswer) {
    Serve("{}");
    Build({Entry("lives", kLives)});
    EXPECT_EQ(PreferenceStore::GetString("AB_KEY_lives"), "");
    Serve(R"({"lives": "4"})");
    Build({Entry("lives", kLives)});
    EXPECT_EQ(ABMan::GetValue_Int(kLives), 4);
}

// One stored text read as one type. The same setting is used for all rows, so each row names both
// the result and the text left in the store.
struct TypedCase {
    std::string stored;
    std::string kind;
    std::string expect;        // the value read, as text
    std::string storedAfter;   // what the store holds afterwards
    std::string errorLine;     // "" when no error is logged
};

// Empty text and unreadable text are treated differently. Reading "" as an int, float or bool
// gives the default and writes it back as "0" or "False". Reading "7.5" as an int gives 0 with one
// error line, but leaves "7.5" in the store, so a read of the wrong type does not destroy the
// value.
TEST_F(ABManTest, TypedReadsParseDefaultOrRefuseTheStoredText) {
    const std::vector<TypedCase> cases = {
        {"7", "int", "7", "7", ""},
        {"-12", "int", "-12", "-12", ""},
        {"", "int", "0", "0", ""},
        {"7.5", "int", "0", "7.5", "t key was miscast as integer! using 0 as result value..."},
        {"2.25", "float", "2.25", "2.25", ""},
        {"", "float", "0", "0", ""},
        {"fast", "float", "0", "fast", "t key was miscast as float! using 0 as result value..."},
        {"TrUe", "bool", "1", "TrUe", ""},
        {"false", "bool", "0", "false", ""},
        {"", "bool", "0", "False", ""},
        {"yes", "bool", "0", "yes", "t key was miscast as boolean! using False as result value..."},
        {"abc", "string", "abc", "abc", ""},
    };
    ABMan* man = Build({Entry("t", kLives)});
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.kind + " from '" + c.stored + "'");
        // ForceSetValue replaces the text left by the previous row; the log is cleared after it so
        // that only lines from the read itself are checked.
        man->allSettings().at(kLives)->ForceSetValue(c.stored);
        logLines.clear();
        std::string got;
        if (c.kind == "int") got = std::to_string(ABMan::GetValue_Int(kLives));
        else if (c.kind == "float") {
            const float f = ABMan::GetValue_Float(kLives);
            // std::to_string writes six decimals, so 2.25 comes out as "2.250000" and is cut to
            // the four characters of "2.25". Zero would be "0.000000", hence its own branch.
            got = f == 0.f ? "0" : std::to_string(f).substr(0, c.expect.size());
        } else if (c.kind == "bool") got = ABMan::GetValue_Bool(kLives) ? "1" : "0";
        else got = ABMan::GetValue_String(kLives);
        EXPECT_EQ(got, c.expect);
        EXPECT_EQ(PreferenceStore::GetString("AB_KEY_t"), c.storedAfter);
        const std::vector<std::string> errors = LinesOf(engine::LogType::Error);
        if (c.errorLine.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            // Comparing whole vectors demands exactly one error line, not just that the expected
            // one is among them.
            EXPECT_EQ(errors, std::vector<std::string>{c.errorLine});
        }
        // The three rows with empty text get here; the logged default is the same text that was
        // written back, so for the bool it is "False" and not 0.
        if (c.stored.empty() && c.kind != "string") {
            EXPECT_TRUE(LoggedAB("[AB test] t key value was defaulted to " + c.storedAfter));
        }
    }
    // A defaulted value is stored, so the next read says nothing.
    man->allSettings().at(kLives)->ForceSetValue("");
    ABMan::GetValue_Int(kLives);
    logLines.clear();
    EXPECT_EQ(ABMan::GetValue_Int(kLives), 0);
    EXPECT_TRUE(logLines.empty());
}

// The static getters have to cope with two gaps: no module at all, where the missing instance is
// logged, and a module whose table has no entry for the type. Both give null access and the type's
// default, 0 or an empty string.
TEST_F(ABManTest, ReadsBeforeTheTableIsBuiltOrOfUnlistedTestsSaySoAndGiveDefaults) {
    EXPECT_EQ(ABMan::GetABAccess(kLives), nullptr);
    EXPECT_EQ(ABMan::GetValue_Int(kLives), 0);
    EXPECT_TRUE(Logged("AB testing instance not found"));
    Build({Entry("lives", kLives)});
    EXPECT_EQ(ABMan::GetValue_String(kSpeed), "");
    EXPECT_EQ(ABMan::GetABAccess(kSpeed), nullptr);
}

// The expectations hold because the fixture runs as Android: the entry switched off for Android is
// left out of the table, has no hardAB and writes no key, while the one switched off for iOS is
// set up as usual.
TEST_F(ABManTest, AnEntryDisabledForTheRunningPlatformGetsNoValue) {
    ABKeep androidOff = Entry("lives", kLives);
    androidOff.disable_Android = true;
    ABKeep iosOff = Entry("speed", kSpeed);
    iosOff.disable_iOS = true;
    ABMan* man = Build({androidOff, iosOff});
    EXPECT_EQ(man->allSettings().count(kLives), 0u);
    EXPECT_EQ(man->AB_entries[0].hardAB, nullptr);
    EXPECT_NE(man->AB_entries[1].hardAB, nullptr);
    EXPECT_FALSE(PreferenceStore::HasKey("AB_KEY_lives"));
}

// Starting is separate from building the table. The module reports inside the call, and the
// missing key shows that no value has been looked up or stored yet.
TEST_F(ABManTest, StartingTheModuleReportsReadyWithoutAskingTheService) {
    engine::SceneObject* o = engine::SceneObject::Create("AB");
    auto* man = o->AddComponent<ABMan>();
    man->AB_entries = {Entry("lives", kLives)};
    int reports = 0;
    // Only a report that passes this very module adds 1, so a count of 1 confirms both the sender
    // and that it reported once.
    man->InitializeSuperEarly(true, [&](IBrivelInitiatable* m) { reports += m == man; });
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(man->IsReady());
    EXPECT_FALSE(PreferenceStore::HasKey("AB_KEY_lives"));
    man->ForceDisableLogs();
    EXPECT_EQ(man->loglevel, LogLevel::None);
}

// The panel's rows, built from a row template the way the game's panel is.
class TestPanelTest : public ABManTest {
protected:
    // Wires by hand what a panel needs before Init: a root to hide, a parent for the rows, the
    // apply button and a row template. The template callback gives a row its own texts and
    // buttons, so pressing one row's button cannot change another row's label.
    TestABController* MakePanel() {
        engine::SceneObject* o = engine::SceneObject::Create("Panel");
        auto* panel = o->AddComponent<TestABController>();
        panel->root = o;
        panel->spawnRoot = engine::SceneObject::Create("Rows", o);
        panel->applyButton = engine::SceneObject::Create("Apply", o)->AddComponent<engine::Button>();
        panel->moduleTemplate = {"Row", [](engine::SceneObject& row) {
                                     auto* ui = row.AddComponent<TestABDataChangeUI>();
                                     ui->typeTitleText = engine::SceneObject::Create("Title", &row)->AddComponent<engine::Text>();
                                     ui->valueText = engine::SceneObject::Create("Value", &row)->AddComponent<engine::Text>();
                                     ui->nextValueButton = engine::SceneObject::Create("Next", &row)->AddComponent<engine::Button>();
                                     ui->prevValueButton = engine::SceneObject::Create("Prev", &row)->AddComponent<engine::Button>();
                                 }};
        return panel;
    }
};

// The stored 9 matches none of the "lives" definitions, so that row starts with no selection. Next
// then goes to index 0, 1, 2 and wraps to 0; previous wraps back to 2 and then to 1. The
// definition for "5" has an empty label, so its value is shown instead. The steps end on "5",
// which is what apply stores.
TEST_F(TestPanelTest, RowsStepThroughTheDefinitionsWithTheirLabelsAndApplyTogether) {
    ABKeep lives = Entry("lives", kLives);
    lives.displayDefinitions = {{"3", "control"}, {"5", ""}, {"7", "generous"}};
    ABKeep speed = Entry("speed", kSpeed);
    speed.displayDefinitions = {{"1", "normal"}, {"1", "normal again"}};
    Serve(R"({"lives": "9", "speed": "1"})");
    ABMan* man = Build({lives, speed});
    TestABController* panel = MakePanel();
    int applied = 0;
    panel->Init([&] { ++applied; }, man->AB_entries);
    ASSERT_EQ(panel->modules.size(), 2u);
    TestABDataChangeUI& livesRow = *panel->modules[0];
    TestABDataChangeUI& speedRow = *panel->modules[1];
    EXPECT_EQ(livesRow.typeTitleText->text, "lives");
    EXPECT_EQ(livesRow.valueText->text, "server was silent");
    EXPECT_EQ(speedRow.selectionIndex, 1) << "the last matching definition is selected";
    EXPECT_EQ(speedRow.valueText->text, "normal again");

    const std::vector<std::pair<bool, std::string>> steps = {
        {true, "control"}, {true, "5"}, {true, "generous"}, {true, "control"}, {false, "generous"}, {false, "5"}};
    for (const auto& [next, label] : steps) {
        (next ? livesRow.nextValueButton : livesRow.prevValueButton)->Press();
        EXPECT_EQ(livesRow.valueText->text, label);
    }
    EXPECT_EQ(PreferenceStore::GetString("AB_KEY_lives"), "9") << "nothing is stored before apply";
    panel->applyButton->Press();
    // The second press must change nothing: the callback has run once and the panel is already
    // hidden.
    panel->applyButton->Press();
    EXPECT_EQ(PreferenceStore::GetString("AB_KEY_lives"), "5");
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(panel->root->activeSelf());
}

// With no selection, previous picks index 0 rather than wrapping to the last definition, so "3" is
// shown and not "5". With an empty list there is nothing to choose, so Init itself runs the apply
// callback and hides the panel.
TEST_F(TestPanelTest, PreviousFromNoSelectionGoesToTheFirstAndAPanelWithNoTestsAppliesAtOnce) {
    ABKeep lives = Entry("lives", kLives);
    lives.displayDefinitions = {{"3", ""}, {"5", ""}};
    ABMan* man = Build({lives});
    TestABController* panel = MakePanel();
    panel->Init([] {}, man->AB_entries);
    panel->modules[0]->prevValueButton->Press();
    EXPECT_EQ(panel->modules[0]->valueText->text, "3");

    std::vector<ABKeep> none;
    int applied = 0;
    TestABController* empty = MakePanel();
    empty->Init([&] { ++applied; }, none);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(empty->root->activeSelf());
}

}  // namespace
