/*
 * Checks two parts of the level map: which levels count as won and open, and where their buttons
 * lie in a window. The record tests write wins by three routes, a direct win, stored scores and a
 * passed-level counter, then read them back through the same queries. The layout tests need no
 * engine fixture: they build a layout from a window size and a chapter list, then ask for
 * rectangles at a given scroll offset. Level indices count from 0 throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "flow/level_map_layout.h"
#include "flow/level_records.h"
#include "flow/level_stars_presenter.h"
#include "support/engine_fixture.h"

using engine::PreferenceStore;
using engine::Rect;

namespace {

class LevelRecordsTest : public testing_support::EngineTest {
protected:
    // Four levels, so the valid indices are 0 to 3; -1 and 4 are the nearest ones outside and must
    // read as locked.
    LevelRecords records{{"001_a.level", "002_b.level", "003_c.level", "004_d.level"}};
};

TEST_F(LevelRecordsTest, EachLevelOpensOnceTheOneBeforeIsWon) {
    EXPECT_TRUE(records.Unlocked(0));
    EXPECT_FALSE(records.Unlocked(1));
    EXPECT_EQ(records.NextToPlay(0), 0);
    records.RecordWin(0);
    EXPECT_TRUE(records.Of(0).won);
    EXPECT_TRUE(records.Unlocked(1));
    EXPECT_FALSE(records.Unlocked(2));
    EXPECT_EQ(records.NextToPlay(1), 1);
    EXPECT_FALSE(records.Unlocked(-1));
    EXPECT_FALSE(records.Unlocked(4));
}

// Stars and best come from the level's score, kept by the file name.
TEST_F(LevelRecordsTest, StarsAndBestAreTheLevelScoresOwn) {
    // Only the score keys are written here and no win is recorded, so the win expected below has
    // to be derived from the stored best.
    PreferenceStore::SetInt(LevelStarsPresenter::StarsKey("002_b.level"), 2);
    PreferenceStore::SetInt(LevelStarsPresenter::BestKey("002_b.level"), 5);
    const LevelRecords::Record b = records.Of(1);
    EXPECT_TRUE(b.won) << "a level with a best was won";
    EXPECT_EQ(b.stars, 2);
    EXPECT_EQ(b.bestMoves, 5);
    EXPECT_TRUE(records.Unlocked(2));
    // Level 0 is not won, so level 1 is open through its own win and not through the one before
    // it.
    EXPECT_TRUE(records.Unlocked(1)) << "a won level stays open to replay";
    EXPECT_EQ(records.NextToPlay(0), 0) << "the first level still waits";
}

TEST_F(LevelRecordsTest, LevelsBehindTheCounterCountAsWonAndAllWonFollowsTheCounter) {
    // The argument is the index of the level reached, so 2 marks levels 0 and 1 and leaves level 2
    // itself unwon.
    records.MarkPassed(2);  // a player from before the records, on the third level
    EXPECT_TRUE(records.Of(0).won && records.Of(1).won);
    EXPECT_FALSE(records.Of(2).won);
    EXPECT_EQ(records.NextToPlay(2), 2);
    records.MarkPassed(9);  // past the last level: every one was won
    // With all four won there is no unwon level to offer, and the counter wraps round: 9 % 4 = 1,
    // the second level.
    EXPECT_EQ(records.NextToPlay(9), 9 % 4) << "then the counter says which level comes round";
}

// The window sizes the game is laid out for: phones in portrait, a tablet-like and a wide desktop.
const std::vector<std::pair<int, int>> kWindows = {{320, 480}, {360, 640}, {540, 960},   {1080, 1920},
                                                     {1280, 1000}, {1920, 1080}, {768, 1024}};

// Chapter c starts at level c * 15 and holds 15, so c = 2 covers 30 to 44 and the ten together
// cover 0 to 149.
std::vector<LevelMapLayout::Chapter> TenChapters() {
    std::vector<LevelMapLayout::Chapter> chapters;
    for (int c = 0; c < 10; ++c) chapters.push_back({"Chapter " + std::to_string(c + 1), c * 15, 15});
    return chapters;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 48 and one starting there are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(LevelMapLayoutTest, EveryWindowGetsButtonsAFingerCanHitSideBySideOnTheScreen) {
    for (const auto& [w, h] : kWindows) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const LevelMapLayout layout(w, h, TenChapters());
        const Rect screen{0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
        for (int i = 0; i < 150; ++i) {
            const Rect r = layout.Level(i, 0.f);
            EXPECT_GE(r.width, 48.f) << "level " << i + 1;  // about 7 mm on a phone
            EXPECT_GE(r.x, 0.f);
            EXPECT_LE(r.x + r.width, screen.width);
            // The first level of a row has no left neighbour, so it is skipped.
            if (i % LevelMapLayout::kColumns) {
                EXPECT_FALSE(Overlap(r, layout.Level(i - 1, 0.f))) << i;
            }
            // Compares with the row above inside the same chapter; a chapter's first row is left
            // out because a title lies over it.
            if (i % 15 >= LevelMapLayout::kColumns) {
                EXPECT_FALSE(Overlap(r, layout.Level(i - 5, 0.f))) << i;
            }
        }
        for (int c = 0; c < 10; ++c)
            EXPECT_FALSE(Overlap(layout.ChapterTitle(c, 0.f), layout.Level(c * 15, 0.f))) << "chapter " << c;
        EXPECT_TRUE(screen.Contains(layout.CloseButton().min()) && screen.Contains(layout.CloseButton().max()));
        EXPECT_TRUE(layout.InView(layout.Level(0, 0.f))) << "the map opens on the first level";
        EXPECT_FALSE(layout.InView(layout.Level(149, 0.f))) << "150 levels do not fit one screen";
        // At the largest offset the last level must be in view and must not be cut off at y = 0.
        const float bottom = layout.MaxScroll();
        EXPECT_TRUE(layout.InView(layout.Level(149, bottom))) << "scrolled to the end the last level shows";
        EXPECT_GE(layout.Level(149, bottom).y, 0.f);
        EXPECT_FALSE(layout.InView(layout.Level(0, bottom))) << "the first level has gone up under the bar";
    }
}

TEST(LevelMapLayoutTest, ScrollingToALevelCentresItWithinTheRange) {
    const LevelMapLayout layout(360, 640, TenChapters());
    // 0 and 149 are the ends, where centring would leave the scroll range; 40 and 77 lie well
    // inside it.
    for (int level : {0, 40, 77, 149}) {
        const float s = layout.ScrollToShow(level);
        EXPECT_GE(s, 0.f);
        EXPECT_LE(s, layout.MaxScroll());
        EXPECT_TRUE(layout.InView(layout.Level(level, s))) << level;
    }
    EXPECT_EQ(layout.ScrollToShow(0), 0.f) << "the top stays at the top";
    EXPECT_EQ(layout.Clamp(-50.f), 0.f);
    EXPECT_EQ(layout.Clamp(1e9f), layout.MaxScroll());
    const float middle = layout.ScrollToShow(77);
    // Level 77 is far enough from both ends not to be clamped, so its centre must lie halfway
    // along the height the bar leaves free, within one pixel.
    EXPECT_NEAR(layout.Level(77, middle).center().y, (640.f - layout.Bar().height) / 2.f, 1.f);
}

}  // namespace
