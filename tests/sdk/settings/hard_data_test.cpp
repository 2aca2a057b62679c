/*
 * Checks settings that pair an in-memory working copy with an entry in the preference store. The
 * tests plant or read entries directly through PreferenceStore and compare them with what HardData
 * objects report, which separates the stored state from the copy. Each value type has a static
 * list of claimed keys; duplicate warnings and HardDataCleaner both depend on it. The last test
 * covers IDKeeper, which picks one of two identifiers by the current platform.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/prefs/preference_store.h"
#include "sdk/settings/hard_data.h"
#include "sdk/settings/hard_data_cleaner.h"
#include "sdk/settings/id_keeper.h"
#include "support/engine_fixture.h"

using namespace BrivelSDK;
using engine::PreferenceStore;

namespace {

class HardDataTest : public testing_support::EngineTest {};

TEST_F(HardDataTest, BoolIsStoredAsZeroOrOneAndAStoredValueWinsOverTheInitialOne) {
    {
        HardData<bool> flag("CONSENT", false);
        // The fallback of -1 tells a stored 0 apart from an entry that was never written.
        EXPECT_EQ(PreferenceStore::GetInt("CONSENT", -1), 0) << "first use writes the initial value";
        flag = true;
        EXPECT_EQ(PreferenceStore::GetInt("CONSENT", -1), 1);
    }
    // The key list is static and outlasts the object above, while the preference entry stays in
    // the store. Emptying only the list therefore imitates a restart.
    HardData<bool>::keyList().clear();  // as in the next run
    HardData<bool> again("CONSENT", false);
    EXPECT_TRUE(again);

    PreferenceStore::SetInt("OTHER", 2);  // written by somebody else
    HardData<bool> other("OTHER", false);
    EXPECT_TRUE(other.value());
    // The foreign 2 reads as true and is written back as 1, so the entry is normalised without any
    // assignment.
    EXPECT_EQ(PreferenceStore::GetInt("OTHER"), 1);
}

TEST_F(HardDataTest, EachKindKeepsItsEntryTypeAndReadsItBack) {
    PreferenceStore::SetInt("I", 7);
    PreferenceStore::SetFloat("F", 2.5f);
    PreferenceStore::SetString("S", "b");
    // Tick counts are kept as decimal text, because a value of this size fits neither a 32-bit
    // integer entry nor, exactly, a float.
    PreferenceStore::SetString("D", "638000000000000000");
    HardData<int> i("I", 1);
    HardData<float> f("F", 1.f);
    HardData<std::string> s("S", "a");
    HardData<DateTime> d("D", DateTime{5});
    EXPECT_EQ(i.value(), 7);
    EXPECT_FLOAT_EQ(f.value(), 2.5f);
    EXPECT_EQ(s.value(), "b");
    EXPECT_EQ(d.value().ticks, 638000000000000000);
    d = DateTime{42};
    EXPECT_EQ(PreferenceStore::GetString("D"), "42");

    HardData<std::string> empty("EMPTY", "");
    EXPECT_TRUE(PreferenceStore::HasKey("EMPTY"));
    // "D" is missing although its entry is a string: keys are listed by the value type of the
    // object, not by the kind of entry, and in order of construction.
    EXPECT_EQ(HardData<std::string>::keyList(), (std::vector<std::string>{"S", "EMPTY"}));
}

TEST_F(HardDataTest, ADateTimeEntryThatIsNotATickCountKeepsTheInitialValueAndSaysSo) {
    PreferenceStore::SetString("D", "yesterday");
    HardData<DateTime> d("D", DateTime{9});
    EXPECT_EQ(d.value().ticks, 9);
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 1u);
}

TEST_F(HardDataTest, DuplicateKeysWarnOnlyWithinOneValueTypeAndTheLastAssignmentWins) {
    HardData<bool> a("K", false);
    HardData<int> n("K2", 0);
    EXPECT_TRUE(LinesOf(engine::LogType::Warning).empty());
    HardData<bool> b("K", false);
    EXPECT_TRUE(Logged("Duplicate keys: K!"));
    // Both objects write to the same entry, first 1 and then 0, so the store ends with b's value
    // while a is not told of the change.
    a = true;
    b = false;
    EXPECT_EQ(PreferenceStore::GetInt("K", -1), 0);
    EXPECT_TRUE(a.value()) << "each object keeps its own working copy";
    // The int list does not yet hold "K", so the warning count stays at one even though the bool
    // objects use the same store entry.
    HardData<int> sameKeyOtherType("K", 0);
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
}

TEST_F(HardDataTest, AnUnsupportedTypeLivesInMemoryOnly) {
    struct Point { int x = 0; };
    PreferenceStore::SetInt("P", 3);
    HardData<Point> p("P", Point{4});
    EXPECT_EQ(p.settingType(), HardData<Point>::SettingTypes::_UNDEFINEDTYPE);
    EXPECT_EQ(p.value().x, 4);
    EXPECT_TRUE(Logged("Undefined setting type!!!"));
    EXPECT_TRUE(Logged("Pref loading not defined for this type"));
    EXPECT_TRUE(Logged("Pref saving not defined for this type"));
    // The planted 3 survives because an unsupported type neither reads nor overwrites the entry.
    EXPECT_EQ(PreferenceStore::GetInt("P"), 3);
}

TEST_F(HardDataTest, CleanDeletesOnlyTheKeysClaimedInThisRunAndLeavesWorkingCopies) {
    // Written straight to the store, so no key list knows of it and the cleaner has no way to find
    // it.
    PreferenceStore::SetString("OLD_RUN", "x");
    HardData<bool> b("B", true);
    HardData<int> i("I", 3);
    HardData<float> f("F", 1.f);
    HardData<std::string> s("S", "v");
    HardDataCleaner::Clean();
    for (const char* key : {"B", "I", "F", "S"}) EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
    EXPECT_TRUE(PreferenceStore::HasKey("OLD_RUN"));
    EXPECT_TRUE(b.value());
    EXPECT_EQ(s.value(), "v");
    i = 4;
    EXPECT_EQ(PreferenceStore::GetInt("I"), 4) << "the next assignment writes the entry again";
}

TEST_F(HardDataTest, IdKeeperPicksThePlatformsIdentifier) {
    struct Case {
        engine::RuntimePlatform platform;
        IDKeeper keeper;
        std::string id;
        bool valid;
    };
    // In each keeper the Android identifier comes first and the iOS one second; the Linux row
    // shows a desktop platform taking the first.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, {"a1", "i1"}, "a1", true},
        {engine::RuntimePlatform::Android, {"", "i1"}, "", false},
        {engine::RuntimePlatform::IPhonePlayer, {"a1", "i1"}, "i1", true},
        {engine::RuntimePlatform::LinuxPlayer, {"a1", ""}, "a1", true},
        {engine::RuntimePlatform::Android, {}, "", false},
    };
    for (const Case& c : cases) {
        // All keepers were built before this call, so the identifier has to be chosen when it is
        // asked for and not at construction.
        engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(c.keeper.id(), c.id);
        EXPECT_EQ(static_cast<std::string>(c.keeper), c.id);
        EXPECT_EQ(c.keeper.isValid(), c.valid);
    }
}

}  // namespace
