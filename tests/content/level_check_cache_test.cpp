// The level check's verdicts kept in the data folder: a second start reads them instead of
// solving, trusts only a verdict for the same content and budget, and shrugs off a bad file.
// The levels folder carries verdicts too, read and never written, and those the shipped
// content carries cover every shipped level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/level_check_cache.h"
#include "content/level_library.h"
#include "puzzle/level_checker.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/path_search.h"
#include "support/temp_folder.h"

namespace content {
namespace {
namespace fs = std::filesystem;

constexpr const char* kGood = "water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n";
constexpr const char* kUnsolvable = "water:\nS . X\nX . X\nX . D\nice:\n. a .\n. . .\n. . .\n";

class LevelCheckCacheTest : public ::testing::Test {
protected:
    LevelCheckCacheTest() : levels(data.File("levels")) { fs::create_directories(levels); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(levels + "/" + name) << text; }
    LevelLibrary::Loaded Load() const { return LevelLibrary::LoadFolder(levels, data.path()); }
    std::string CacheText() const {
        std::ifstream in(data.File(LevelCheckCache::kFileName));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<std::string> Refusals(const LevelLibrary::Loaded& loaded) {
        std::vector<std::string> out;
        for (const auto& r : loaded.refused) out.push_back(r.Describe());
        return out;
    }

    testing_support::TempFolder data;
    std::string levels;
};

TEST_F(LevelCheckCacheTest, ASecondLoadReadsTheVerdictsAndFindsWhatTheCheckFound) {
    Write("a.level", kGood);
    Write("b.level", kUnsolvable);
    Write("c.level", "water:\nS q\n");
    const LevelLibrary::Loaded first = Load();
    const LevelLibrary::Loaded unkept = LevelLibrary::LoadFolder(levels);
    ASSERT_EQ(first.levels.size(), 1u);
    EXPECT_EQ(Refusals(first), Refusals(unkept));
    const std::string kept = CacheText();
    // The two files that parse have a verdict; the one that does not is told by reading it.
    EXPECT_NE(kept.find(" ok\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find(" refused 0 0 "), std::string::npos) << kept;

    const LevelLibrary::Loaded second = Load();
    ASSERT_EQ(second.levels.size(), 1u);
    EXPECT_EQ(second.levels[0].fileName, first.levels[0].fileName);
    EXPECT_EQ(Refusals(second), Refusals(first));
    EXPECT_EQ(CacheText(), kept) << "nothing new to write";
}

TEST_F(LevelCheckCacheTest, AVerdictHoldsOnlyForTheSameContentAndBudget) {
    Write("a.level", kGood);
    Load();
    // A verdict is trusted without solving again: one for the unsolvable level's content,
    // made by hand, lets it through, which proves the load did not check it.
    {
        LevelCheckCache cache(data.path(), PathSearchRequest::kDefaultBranchBudget);
        Write("b.level", kUnsolvable);
        const puzzle::LevelParseResult parsed = puzzle::LevelFileParser::ParseFile(levels + "/b.level");
        ASSERT_TRUE(parsed.ok());
        cache.Remember(*parsed.level, {true, 0, 0, ""});
        ASSERT_TRUE(cache.Save());
        LevelCheckCache otherBudget(data.path(), 1000);
        EXPECT_FALSE(otherBudget.Find(*parsed.level)) << "another budget is another check";
    }
    EXPECT_EQ(Load().levels.size(), 2u);
    // The level edited: its content is new, so it is checked, and refused.
    Write("b.level", "name = Edited\n" + std::string(kUnsolvable));
    const LevelLibrary::Loaded edited = Load();
    EXPECT_EQ(edited.levels.size(), 1u);
    ASSERT_EQ(edited.refused.size(), 1u);
    EXPECT_NE(edited.refused[0].reason.find("unsolvable"), std::string::npos);
}

TEST_F(LevelCheckCacheTest, AnUnreadableOrForeignFileIsCheckedAfreshAndWrittenOver) {
    Write("a.level", kGood);
    Write("b.level", kUnsolvable);
    const LevelLibrary::Loaded expected = LevelLibrary::LoadFolder(levels);
    for (const char* bad : {"", "something else entirely\nzz ok\n", "bear-rescue level checks 1\nnot-hex ok\n\x01\x02 refused x\n"}) {
        SCOPED_TRACE(bad);
        std::ofstream(data.File(LevelCheckCache::kFileName), std::ios::trunc) << bad;
        const LevelLibrary::Loaded loaded = Load();
        ASSERT_EQ(loaded.levels.size(), expected.levels.size());
        EXPECT_EQ(Refusals(loaded), Refusals(expected));
        EXPECT_EQ(CacheText().rfind("bear-rescue level checks 1\n", 0), 0u);
    }
    // With no folder to keep them in, nothing is written anywhere.
    EXPECT_EQ(LevelLibrary::LoadFolder(levels, "").levels.size(), expected.levels.size());
}

TEST_F(LevelCheckCacheTest, VerdictsTheLevelsFolderCarriesAreTrustedAndNeverWritten) {
    Write("a.level", kGood);
    Write("b.level", kUnsolvable);
    bool written = false;
    EXPECT_EQ(LevelLibrary::WriteVerdicts(levels, written).levels.size(), 1u);
    ASSERT_TRUE(written);
    // A hand-made verdict in the folder's file lets the unsolvable level through, which proves
    // a load with a fresh data folder solved nothing and took the folder's word.
    const puzzle::LevelParseResult parsed = puzzle::LevelFileParser::ParseFile(levels + "/b.level");
    ASSERT_TRUE(parsed.ok());
    {
        LevelCheckCache carried(levels, PathSearchRequest::kDefaultBranchBudget);
        carried.Remember(*parsed.level, {true, 0, 0, ""});
        ASSERT_TRUE(carried.Save());
    }
    const std::string carriedPath = levels + "/" + LevelCheckCache::kFileName;
    const auto carriedTime = fs::last_write_time(carriedPath);
    EXPECT_EQ(Load().levels.size(), 2u);
    EXPECT_FALSE(fs::exists(data.File(LevelCheckCache::kFileName))) << "nothing new to keep";
    EXPECT_EQ(fs::last_write_time(carriedPath), carriedTime);

    // Writing the verdicts again solves afresh, and drops those of levels no longer there.
    Write("c.level", "name = Third\n" + std::string(kGood));
    fs::remove(levels + "/a.level");
    const LevelLibrary::Loaded rewritten = LevelLibrary::WriteVerdicts(levels, written);
    ASSERT_TRUE(written);
    ASSERT_EQ(rewritten.levels.size(), 1u);
    EXPECT_EQ(rewritten.levels[0].name, "Third");
    std::ifstream in(carriedPath);
    std::string line;
    int verdicts = -1;  // the header is no verdict
    while (std::getline(in, line)) ++verdicts;
    EXPECT_EQ(verdicts, 2) << "b refused, c ok";
    EXPECT_EQ(LevelLibrary::WriteVerdicts(data.File("nowhere"), written).folderFound, false);
    EXPECT_FALSE(written);
}

// A level edited without the level tool's verdicts written again would be solved at every
// start of a fresh data folder, a demo's among them.
TEST(ShippedLevelChecksTest, TheShippedContentCarriesTodaysVerdictOfEveryShippedLevel) {
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    const std::string folder = source ? std::string(source) + "/content/levels" : LevelLibrary::DefaultFolder();
    const LevelCheckCache carried("", PathSearchRequest::kDefaultBranchBudget, folder);
    const puzzle::LevelChecker checker(PathSearchRequest::kDefaultBranchBudget);
    const std::vector<std::string> files = LevelLibrary::FilesIn(folder);
    ASSERT_FALSE(files.empty()) << folder;
    for (const std::string& file : files) {
        const puzzle::LevelParseResult parsed = puzzle::LevelFileParser::ParseFile(file);
        ASSERT_TRUE(parsed.ok()) << file;
        const std::optional<LevelCheckCache::Verdict> verdict = carried.Find(*parsed.level);
        ASSERT_TRUE(verdict) << file << " has no verdict: run bear-rescue-levels verdicts " << folder;
        EXPECT_EQ(verdict->ok, checker.CheckLevel(*parsed.level).ok) << file;
    }
}

}  // namespace
}  // namespace content
