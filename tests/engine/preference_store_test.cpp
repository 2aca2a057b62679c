/*
 * Exercises typed key-value preferences at two levels: the static PreferenceStore calls against a
 * running engine, and the SQLite backend directly against a file in a temporary folder. The first
 * group crosses each stored type with each requested type through Write and Read. The second group
 * opens another backend on the same path to see what really reached the file. Because writes
 * finish in the background, a test whose writer is still open waits for them before it opens that
 * second reader.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/prefs/preference_store.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

class PreferenceStoreTest : public testing_support::EngineTest {};

enum class Kind { Int, Float, String };

void Write(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Int: PreferenceStore::SetInt(key, 42); break;
        case Kind::Float: PreferenceStore::SetFloat(key, 0.25f); break;
        case Kind::String: PreferenceStore::SetString(key, "text"); break;
    }
}

// What reading `key` as `kind` returns, with -1 / -1.5 / "default" as the caller's default.
std::string Read(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Int: return std::to_string(PreferenceStore::GetInt(key, -1));
        case Kind::Float: return std::to_string(PreferenceStore::GetFloat(key, -1.5f));
        case Kind::String: return PreferenceStore::GetString(key, "default");
    }
    return {};
}

TEST_F(PreferenceStoreTest, EachTypeReadsBackAndAnotherTypeReadsTheDefault) {
    const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
    // The float texts go through std::to_string just as Read does, so both sides hold "0.250000"
    // and the comparison is of equal formatting, not of raw floats.
    const std::string written[] = {"42", std::to_string(0.25f), "text"};
    const std::string defaults[] = {"-1", std::to_string(-1.5f), "default"};
    for (int w = 0; w < 3; ++w) {
        // Each pass overwrites the same key, so this also proves that a new type replaces the old
        // one: after the Float pass, reading as Int gives "-1" and no longer "42".
        Write(kinds[w], "key");
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Read(kinds[r], "key"), r == w ? written[r] : defaults[r]) << "written " << w << ", read " << r;
    }
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Read(kinds[r], "missing"), defaults[r]);
}

TEST_F(PreferenceStoreTest, HasDeleteAndDeleteAll) {
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetString("b", "x");
    EXPECT_TRUE(PreferenceStore::HasKey("a"));
    PreferenceStore::DeleteKey("a");
    // Deleting a key that was never set must be harmless; "b" is checked below to have survived
    // both deletions.
    PreferenceStore::DeleteKey("never there");
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_TRUE(PreferenceStore::HasKey("b"));
    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("b"));
    PreferenceStore::SetFloat("c", 2.f);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("c"), 2.f);
}

// Writes go behind the frame; a test that reads the file waits this long at most for them.
constexpr std::chrono::milliseconds kWriteWait{10000};

class SqlitePreferencesTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    std::string path = folder.File("prefs.db");
};

TEST_F(SqlitePreferencesTest, KeepsEveryFlushedChangeAcrossReopening) {
    {
        // The inner block closes this store before the file is reopened. Nothing here waits for
        // the writes, so the test relies on the destructor completing whatever was flushed.
        SqlitePreferenceBackend store(path);
        ASSERT_TRUE(store.ok());
        store.Set("gone", 1);
        store.Set("int", 7);
        store.Set("float", 0.1f);
        // Quotes and SQL text would break a statement pasted together from strings, so this value
        // must come back unchanged as plain data.
        store.Set("text", std::string("it's \"quoted\"; DROP TABLE prefs;"));
        ASSERT_TRUE(store.Flush());
        // The second flush carries a deletion and an overwrite of rows already flushed, so the
        // file must end with no "gone" and with 8 rather than 7.
        store.Delete("gone");
        store.Set("int", 8);
        ASSERT_TRUE(store.Flush());
    }
    SqlitePreferenceBackend reopened(path);
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.Find("gone"), nullptr);
    EXPECT_EQ(*reopened.Find("int"), PreferenceValue(8));
    // 0.1f has no exact binary form, so this equality fails if storing the value rounds it.
    EXPECT_EQ(*reopened.Find("float"), PreferenceValue(0.1f));
    EXPECT_EQ(*reopened.Find("text"), PreferenceValue(std::string("it's \"quoted\"; DROP TABLE prefs;")));
    // Clearing and setting go into one flush and must keep their order: "after" survives, "int"
    // does not.
    reopened.DeleteAll();
    reopened.Set("after", 1);
    ASSERT_TRUE(reopened.Flush());
    ASSERT_TRUE(reopened.WaitForWrites(kWriteWait));
    SqlitePreferenceBackend cleared(path);
    EXPECT_EQ(cleared.Find("int"), nullptr);
    EXPECT_NE(cleared.Find("after"), nullptr);
}

TEST_F(SqlitePreferencesTest, TheEngineFlushesAtTheEndOfEveryFrame) {
    {
        EngineConfig config;
        config.preferences = std::make_unique<SqlitePreferenceBackend>(path);
        Engine engine(std::move(config));
        PreferenceStore::SetInt("level", 3);
        // No Flush is called here; the frame itself has to do it.
        engine.RunFrame();
        ASSERT_TRUE(engine.preferences().WaitForWrites(kWriteWait));
        SqlitePreferenceBackend other(path);  // a second reader sees the committed frame
        EXPECT_EQ(*other.Find("level"), PreferenceValue(3));
    }
}

TEST_F(SqlitePreferencesTest, AnUnreadableFileIsSetAsideAndANewStoreStarts) {
    { std::ofstream(path) << "this is not a database, just some bytes that were here before"; }
    // Opening must succeed although the path holds bytes that are no database: the old file moves
    // to the ".unreadable" name and a fresh one takes its place.
    SqlitePreferenceBackend store(path);
    EXPECT_TRUE(store.ok());
    store.Set("fresh", 1);
    EXPECT_TRUE(store.Flush());
    ASSERT_TRUE(store.WaitForWrites(kWriteWait));
    EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
    SqlitePreferenceBackend reopened(path);
    EXPECT_EQ(*reopened.Find("fresh"), PreferenceValue(1));
}

}  // namespace
