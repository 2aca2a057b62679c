/*
 * Plays the game in a window and judges it by the pixels of saved frames. A test chooses its
 * levels, builds the scene with Boot, runs frames or scripted taps, and takes a screenshot. World
 * positions of live objects are then projected through the main camera, and the colours found
 * there are held against loose colour classes such as water, ice or fur. Two parameterised suites
 * repeat this for chosen levels and window sizes. Levels altered after Boot would not reach the
 * scene, so solving or replacing them comes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/ice_tile_unit.h"
#include "engine/camera/camera.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/scene_components.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/visual/shape_renderer.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "png_test_reader.h"
#include "puzzle/level_file_parser.h"
#include "render/desktop_front_end.h"
#include "render/png_writer.h"
#include "rescue/bear_position_transition_control.h"
#include "rescue/cam_position_changer.h"
#include "rescue/character_position_transition_control.h"
#include "rescue/player_path_follow_system.h"
#include "rescue_run_stage.h"
#include "services/ads/universal_ads_controller.h"
#include "services/audio/audio_manager.h"
#include "support/engine_fixture.h"
#include "window_game_test.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using render::RgbaImage;

// Whole ints rather than bytes, since At adds up to 25 pixels in one of these before dividing: 25
// x 255 is 6375.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

class GameScreenshotTest : public render_testing::WindowGameTest {
protected:
    // The base set-up may skip or fail. The levels are then left empty, and no more is done.
    void SetUp() override {
        WindowGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        levels = render_testing::PlayedLevels();
    }
    // Kept apart from SetUp so that a test can first solve, replace or narrow down the levels, or
    // resize the window: the scene is built from the levels as they stand at this call.
    void Boot() { render_testing::InstallGameScene(engine(), levels); }
    // The mean colour of a 5 x 5 patch around a screen point (pixels, origin bottom-left).
    static Rgb At(const RgbaImage& img, Vector2 screen) {
        Rgb sum;
        int n = 0;
        // Image rows run from the top and screen heights from the bottom, so y is flipped: in a
        // frame 960 high, a screen y of 900 is row 59.
        const int cx = static_cast<int>(screen.x), cy = img.height - 1 - static_cast<int>(screen.y);
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const auto* p = img.At(x, y);
                sum.r += p[0], sum.g += p[1], sum.b += p[2], ++n;
            }
        // Pixels outside the frame are not counted in the mean. A patch wholly outside gives
        // black, which neither IsWater nor IsIce accepts.
        return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{};
    }
    // Goes through the main camera as it stands now, so a point must be projected before more
    // frames move the camera or the object.
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Blue must lead both other channels: 31,111,178 is water, being 147 over red and 67 over
    // green.
    static bool IsWater(Rgb c) { return c.b > 120 && c.b > c.r + 50 && c.b > c.g + 20; }
    // Ice is bright in all channels with just a tint of blue: 242,251,255 passes, its blue 13 over
    // its red.
    static bool IsIce(Rgb c) { return c.r > 150 && c.g > 170 && c.b > 190 && c.b - c.r < 70; }

    static void ExpectNotBlank(const RgbaImage& img) {
        std::set<int> colours;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) {
                const auto* p = img.At(x, y);
                // Drops the low three bits of each channel and packs the rest into one number, so
                // 200 and 207 count as the same colour and slight shading does not pass for
                // variety.
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        EXPECT_GT(colours.size(), 20u) << "the frame is (nearly) one colour";
    }
    // Near-white glyph pixels inside the text's rectangle, with darker pixels between them.
    void ExpectTextShown(const RgbaImage& img, const std::string& prefix) {
        // Looks for the text by how it begins, so callers can leave out a part that changes, such
        // as a running countdown.
        engine::Text* found = render_testing::ShownTextStartingWith(prefix);
        ASSERT_NE(found, nullptr) << "no text starting with " << prefix << " is shown";
        const engine::Rect r = found->screenRect();
        int white = 0, dark = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const auto* p = img.At(x, img.height - 1 - y);
                // A pixel may count as neither: 240,240,240 is white, 150,150,150 adds up to 450
                // and is dark, but 200,200,200 adds up to 600 and falls between, as the soft edges
                // of letters do.
                if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++white;
                else if (p[0] + p[1] + p[2] < 500) ++dark;
            }
        EXPECT_GT(white, 150) << "no glyphs of \"" << found->text << "\" where its layout puts it";
        EXPECT_GT(dark, 150) << "the text's rectangle is a white block, not letters";
    }
    void ExpectWaterAndIce(const RgbaImage& img) {
        // The board's live state supplies the points to look at, so the scene must have been
        // booted. A failed ASSERT leaves this helper but not the test that called it.
        CurrentLevelValues* level = CurrentLevelValues::instance.get();
        ASSERT_NE(level, nullptr);
        // The last empty socket wins; any would do, since it serves as a sample of open water.
        IceTileSocket* open = nullptr;
        for (auto& s : level->gridsOfTileMaker->iceTileSockets)
            if (s && s->SocketEmptyOrNot()) open = s.get();
        ASSERT_NE(open, nullptr);
        const Rgb water = At(img, OnScreen(open->transform().position()));
        EXPECT_TRUE(IsWater(water)) << "open water at socket " << open->gridIndex << " looks " << water.r << ","
                                    << water.g << "," << water.b;
        ASSERT_FALSE(level->icetileChunks.empty());
        IceTileChunk* chunk = level->icetileChunks.front().get();
        ASSERT_TRUE(chunk && !chunk->iceTileUnitsInside.empty());
        const Rgb ice = At(img, OnScreen(chunk->iceTileUnitsInside.front()->transform().position()));
        EXPECT_TRUE(IsIce(ice)) << "the chunk " << chunk->gameObject().name << " looks " << ice.r << "," << ice.g << ","
                                << ice.b;
    }

    // The drawn object of that name (the first one found), or null.
    static engine::SceneObject* Part(const std::string& name) {
        // Goes through active shape renderers, so an object that draws no shape itself is not
        // found even if the name fits.
        for (engine::ShapeRenderer* r : engine::ActiveComponentsInScenes<engine::ShapeRenderer>())
            if (r->gameObject().name == name) return &r->gameObject();
        return nullptr;
    }
    // The darkest pixel within `radius` of a screen point (origin bottom-left), as r + g + b.
    static int DarkestNear(const RgbaImage& img, Vector2 screen, int radius) {
        // Starts at white, 765. If the whole square lies outside the frame, that value comes back
        // and a check for something dark fails.
        int darkest = 3 * 255;
        const int cx = static_cast<int>(screen.x), cy = img.height - 1 - static_cast<int>(screen.y);
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const auto* p = img.At(x, y);
                darkest = std::min(darkest, p[0] + p[1] + p[2]);
            }
        return darkest;
    }
    // The bear's dark nose shows on its pale face: a white figure, not a snowman or nothing.
    void ExpectBearFace(const RgbaImage& img) {
        engine::SceneObject* nose = Part("BearNose");
        engine::SceneObject* head = Part("BearHead");
        ASSERT_TRUE(nose && head);
        // The single darkest pixel is taken here, not the mean of At, which the pale fur around a
        // small nose would lift.
        const Vector2 at = OnScreen(nose->transform().position());
        EXPECT_LT(DarkestNear(img, at, 2), 180) << "no dark nose where the bear's nose is";
        const Vector3 crown = head->transform().position() + Vector3{0.f, 0.08f, 0.f};
        const Rgb fur = At(img, OnScreen(crown));
        EXPECT_GT(fur.r + fur.g + fur.b, 3 * 170) << "the bear's head is not pale: " << fur.r << "," << fur.g << "," << fur.b;
    }
    // Cells of two different chunks side by side: the point between them.
    static bool GapBetweenChunks(Vector3& gap) {
        // Compares the cells of each pair of chunks and stops at the first pair that touches. When
        // none does, it returns false and leaves gap as it was.
        CurrentLevelValues* level = CurrentLevelValues::instance.get();
        if (!level) return false;
        const auto& chunks = level->icetileChunks;
        for (std::size_t i = 0; i < chunks.size(); ++i)
            for (std::size_t j = i + 1; j < chunks.size(); ++j)
                for (const auto& u : chunks[i]->iceTileUnitsInside)
                    for (const auto& v : chunks[j]->iceTileUnitsInside) {
                        const Vector3 a = u->transform().position(), b = v->transform().position();
                        // Cells next to each other lie 1 apart, give or take float rounding;
                        // diagonal ones are about 1.41 apart and are passed over.
                        if (std::fabs(Vector3::Distance(a, b) - 1.f) > 1e-3f) continue;
                        gap = (a + b) * 0.5f;
                        gap.y = 0.f;
                        return true;
                    }
        return false;
    }
    // Pixels of ice along the screen row through a world point.
    static int IceAlongRow(const RgbaImage& img, Vector3 world) {
        // Just the height of the projected point is used; the count then runs over the full width
        // of the frame.
        const int y = img.height - 1 - static_cast<int>(OnScreen(world).y);
        int count = 0;
        for (int x = 0; x < img.width; ++x) {
            const auto* p = img.At(x, y);
            if (IsIce({p[0], p[1], p[2]})) ++count;
        }
        return count;
    }

    // Null until a scene with a boat has been booted, so callers check it before use.
    static PlayerPathFollowSystem* FindBoat() {
        auto all = engine::ActiveComponentsInScenes<PlayerPathFollowSystem>();
        return all.empty() ? nullptr : all.front();
    }

    std::vector<puzzle::LevelData> levels;
};

TEST_F(GameScreenshotTest, TheMenuShowsWaterAChunkAndTheLevelNumber) {
    Boot();
    Frames(60);
    const RgbaImage shot = Screenshot("menu");
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    ExpectNotBlank(shot);
    ExpectWaterAndIce(shot);
    ExpectTextShown(shot, "LEVEL 1");
}

TEST_F(GameScreenshotTest, TheRescueRunShowsTheBoatUnderWayOverWaterPastTheIce) {
    // Comes before Boot because the scene takes its chunks from the level: with them already in
    // their solved places, the run has a way through.
    ASSERT_TRUE(render_testing::MoveChunksToTheSolution(levels.front()));
    Boot();
    PlayerPathFollowSystem* boat = FindBoat();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(render_testing::StartRescueRun([this](int n) { Frames(n); }));
    const Vector3 boatAtStart = boat->transform().position();  // it sets off a little later
    Frames(90);

    const RgbaImage shot = Screenshot("rescue");
    ExpectNotBlank(shot);
    ExpectWaterAndIce(shot);
    ExpectTextShown(shot, "LEVEL");
    EXPECT_GT(Vector3::Distance(boat->transform().position(), boatAtStart), 0.5f) << "the boat is rowing";
    // The boat's position is read after the screenshot with no frames run between, so it matches
    // what was drawn.
    const Rgb hull = At(shot, OnScreen(boat->transform().position()));
    EXPECT_FALSE(IsWater(hull)) << "the boat is drawn where it is";
}

// Taps the middle of the shown widget named `name`, as a finger would.
engine::Rect ShownRect(const char* name) {
    // A name that is not found gives an empty rectangle, so callers check for a width above 0
    // before they tap its centre.
    engine::SceneObject* o = engine::SceneObject::Find(name);
    return o ? engine::RectTransform::ScreenRectOf(*o) : engine::Rect{};
}

TEST_F(GameScreenshotTest, ThePausePanelsSoundSwitchesDriveTheAudioManagerAndAreStored) {
    Boot();
    Frames(60);
    engine::ScriptedInput finger;
    finger.Tap(ShownRect("PauseButton").center());
    // The tap is handled over the following frames; the panel's rectangles are read only after
    // they have run.
    Frames(10);
    ASSERT_GT(ShownRect("MusicButton").width, 0.f) << "the pause panel did not open";
    const RgbaImage open = Screenshot("pause-switches");
    ExpectTextShown(open, "MUSIC: ON");
    ExpectTextShown(open, "SOUND: ON");
    auto* audio = com::velmor::gameplay::service::AudioManager::Instance.get();
    ASSERT_NE(audio, nullptr);

    struct Case {
        const char* button;
        const char* caption;
        const char* key;
    };
    for (const Case c : {Case{"MusicButton", "MUSIC: OFF", "GAME_MUSIC_CONTROLLER"},
                         Case{"SoundButton", "SOUND: OFF", "GAME_SOUNDFX_CONTROLLER"}}) {
        finger.Tap(ShownRect(c.button).center());
        Frames(10);
        ExpectTextShown(Screenshot("pause-switch-off"), c.caption);
        // The stored number is 1 once the switch is off, so it marks the silenced state, not the
        // enabled one.
        EXPECT_EQ(engine::PreferenceStore::GetInt(c.key), 1) << c.key;
    }
    // Read after both switches were tapped: this shows that the manager itself changed, not just
    // the captions and the stored numbers.
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_FALSE(audio->IsSoundFXEnabled());
}

TEST_F(GameScreenshotTest, TheDemoInterstitialShowsAFrameOfTheClipFullScreen) {
    Boot();
    Frames(30);
    auto* ads = com::velmor::gameplay::service::UniversalAdsController::Instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->IsInterstetialAdReady());
    ads->ShowInterstetialAd();
    Frames(100);  // a little over 1.5 s of the clip
    const RgbaImage shot = Screenshot("interstitial");
    // The 270 x 480 clip fills the 540 x 960 window at twice its size: sky above, sea below,
    // the iceberg on the right and the boat rowing from the left.
    const auto near = [](Rgb c, Rgb want) {
        // Each channel may be off by up to 29, which leaves room for scaling and for the clip's
        // own compression.
        return std::abs(c.r - want.r) < 30 && std::abs(c.g - want.g) < 30 && std::abs(c.b - want.b) < 30;
    };
    const Rgb sky{0x8f, 0xd3, 0xff}, sea{0x1f, 0x6f, 0xb2}, berg{0xf2, 0xfb, 0xff}, hull{0xe8, 0x74, 0x2a};
    EXPECT_TRUE(near(At(shot, {40.f, 900.f}), sky));
    EXPECT_TRUE(near(At(shot, {40.f, 60.f}), sea));
    // Clip rows count from the top and screen heights from the bottom. Clip point 200,290 doubles
    // to 400,580, and 960 - 580 gives a screen y of 380.
    EXPECT_TRUE(near(At(shot, {400.f, 960.f - 2.f * 290.f}), berg));
    // At 1.6 s the hull spans x 32..92 of the clip.
    EXPECT_TRUE(near(At(shot, {2.f * 60.f, 960.f - 2.f * 305.f}), hull));
    // The same row as the hull but at clip x 150, well to the right of its span. A boat drawn too
    // far along would show here.
    EXPECT_FALSE(near(At(shot, {2.f * 150.f, 960.f - 2.f * 305.f}), hull)) << "the boat is where the frame has it";
    ExpectNotBlank(shot);
}

// Without the SDK's rewarded ad (this scene has no SDK) the offer plays the demo network's.
TEST_F(GameScreenshotTest, TheLevelEndOffersTheBoostWhoseRewardedAdStartsTheCountdown) {
    Boot();
    Frames(30);
    GameStatesControl* states = GameStatesControl::instance.get();
    ASSERT_NE(states, nullptr);
    // Jumps straight to the level's end without a run, as only the panel and its offer are looked
    // at.
    states->ChangeGameStateTo(states->levelEnd.get());
    Frames(60 * 5);  // the offer slides in 3 to 4 s after the level's end
    const engine::Rect offer = ShownRect("BoostAdButton");
    ASSERT_GT(offer.width, 0.f) << "no boost offer on the level-end panel";
    ExpectTextShown(Screenshot("boost-offer"), "WATCH AD");
    engine::ScriptedInput finger;
    finger.Tap(offer.center());
    Frames(60);
    auto* ads = com::velmor::gameplay::service::UniversalAdsController::Instance.get();
    ASSERT_TRUE(ads && ads->isShowingAd()) << "the rewarded ad plays";
    // Six seconds of frames, for the ad to run out and bring up its close button.
    Frames(60 * 6);
    const engine::Rect close = ShownRect("CloseButton");
    ASSERT_GT(close.width, 0.f) << "the ad ends with its close button";
    ExpectTextShown(Screenshot("after-ad"), "Thanks for watching");
    finger.Tap(close.center());
    Frames(60);
    EXPECT_FALSE(ads->isShowingAd());
    const RgbaImage boosted = Screenshot("boost-active");
    ExpectTextShown(boosted, "FAST BOAT");
    // Just the minutes are named, because the seconds go on falling while the frames run.
    ExpectTextShown(boosted, "01:");
    EXPECT_EQ(engine::PreferenceStore::GetInt("TRACKER_FOR_ACTIVE_WATER_POWER_MONETIZATION"), 1);
}

TEST_F(GameScreenshotTest, TheBearReadsAsAPolarBearAndChunksThatTouchShowWaterBetweenThem) {
    Boot();
    Frames(60);
    const RgbaImage shot = Screenshot("bear");
    ExpectBearFace(shot);
    Vector3 gap;
    ASSERT_TRUE(GapBetweenChunks(gap)) << "the first level has no two chunks side by side";
    const Rgb between = At(shot, OnScreen(gap));
    EXPECT_TRUE(IsWater(between)) << "the chunks merge into one slab: " << between.r << "," << between.g << ","
                                  << between.b;
    // The cells' centres lie 0.5 to either side of the gap, so a step of 0.3 along x lands on the
    // ice, 0.2 short of a centre. The step suits a pair whose cells differ in x.
    EXPECT_TRUE(IsIce(At(shot, OnScreen(gap + Vector3{0.3f, 0.2f, 0.f})))) << "ice on one side of the gap";
    // Subtracting -0.2 raises the point as well: it ends up at -0.3 in x and +0.2 in y, the mirror
    // of the one above.
    EXPECT_TRUE(IsIce(At(shot, OnScreen(gap - Vector3{0.3f, -0.2f, 0.f})))) << "ice on the other";
}

// A chunk held over a rock and its neighbour is drawn over both, and only its landing spot is
// outlined.
TEST_F(GameScreenshotTest, AHeldChunkShowsOverARockAndTheOtherChunks) {
    puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(
        "name = Held\nwater:\n. . . D\n. X . .\n. . . .\nS . . .\nice:\n. . . .\n. . . b\na a a .\n. . . .\n",
        "held.level");
    ASSERT_TRUE(parsed.ok()) << parsed.error.Describe();
    levels = {*parsed.level};
    Boot();
    ASSERT_TRUE(render_testing::StartRescueRun([this](int n) { Frames(n); }));
    CurrentLevelValues* level = CurrentLevelValues::instance.get();
    IceTileChunk* held = nullptr;  // a, three cells long
    IceTileChunk* b = nullptr;
    // Only a has three cells, so the size alone tells the two chunks apart, in whatever order the
    // level lists them.
    for (auto& c : level->icetileChunks) (c->iceTileUnitsInside.size() == 3 ? held : b) = c.get();
    IceTileSocket* rock = nullptr;
    for (auto& s : level->gridsOfTileMaker->iceTileSockets)
        if (s && s->GetSocketState() == IceTileSocketState::Filled) rock = s.get();
    ASSERT_TRUE(held && b && rock);
    // Low on the rock: where the held chunk, sunk a little, lies across it.
    const Vector3 rockTop = rock->transform().position() + Vector3{0.f, 0.1f, 0.f};
    const RgbaImage before = Screenshot("before-hold");
    // Without this look beforehand, a rock pale enough to pass for ice would make the later check
    // succeed with the chunk hidden under it.
    EXPECT_FALSE(IsIce(At(before, OnScreen(rockTop)))) << "the rock shows before the chunk comes over it";

    engine::ScriptedInput finger{engine::ScriptedInput::Pointer::Touch};
    finger.Press(OnScreen(held->transform().position()));
    Frames(20);
    // The press must have been taken as a pick, or the chunk moved by hand below would be drawn as
    // one lying still.
    ASSERT_EQ(held->iceTileChunkStateCurrent, IceTileChunkState::Searching);
    // Carried by hand over the rock at one end and the chunk b at the other: drawn as it is now.
    held->transform().SetPosition((rock->transform().position() + b->transform().position()) * 0.5f);
    // The rock is at 1,2 and b at 3,2, so the midpoint is 2,2 and the three cells of a reach over
    // both.
    const RgbaImage shot = Screenshot("held");
    const Rgb overRock = At(shot, OnScreen(rockTop));
    EXPECT_TRUE(IsIce(overRock)) << "the held chunk hides under the rock: " << overRock.r << "," << overRock.g << ","
                                 << overRock.b;
    int outline = 0;
    // Walks the pixels as one run of four bytes each, counting yellowish ones: red and green high,
    // blue low. The total is compared, not the place.
    for (int i = 0; i < shot.width * shot.height; ++i) {
        const std::uint8_t* p = shot.pixels.data() + 4 * i;
        if (p[0] > 170 && p[1] > 150 && p[2] < 110) ++outline;
    }
    EXPECT_GT(outline, 100) << "the landing spot of the held chunk is outlined";
    finger.Release();
}

TEST_F(GameScreenshotTest, TheRescueShowsTheBearJumpingIntoTheBoat) {
    ASSERT_TRUE(render_testing::MoveChunksToTheSolution(levels.front()));
    Boot();
    ASSERT_TRUE(render_testing::StartRescueRun([this](int n) { Frames(n); }));
    engine::SceneObject* bear = Part("BearModel");
    ASSERT_NE(bear, nullptr);
    // Taken while the bear still waits, as the height that the jump is measured from.
    const Vector3 waiting = bear->transform().position();
    int frames = 0;
    // Steps one frame at a time, so the loop stops at the first frame in which the bear has risen
    // 0.15. The limit of 1200 frames, some 20 seconds, keeps a bear that never jumps from hanging
    // the test.
    while (frames < 1200 && bear->transform().position().y < waiting.y + 0.15f) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 1200) << "the bear never jumped";
    Frames(4);
    const RgbaImage shot = Screenshot("boarding");
    ExpectNotBlank(shot);
    // In the air it turns to the boat's heading, its back to the camera: white fur, seen over water.
    engine::SceneObject* model = Part("BearModel");
    ASSERT_NE(model, nullptr);
    // 0.4 above the model's position is the middle of its body; the position itself is at the
    // feet.
    const Rgb fur = At(shot, OnScreen(model->transform().position() + Vector3{0.f, 0.4f, 0.f}));
    EXPECT_GT(fur.r + fur.g + fur.b, 3 * 170) << "no bear in the air: " << fur.r << "," << fur.g << "," << fur.b;
    PlayerPathFollowSystem* boat = FindBoat();
    ASSERT_NE(boat, nullptr);
    const Rgb hull = At(shot, OnScreen(boat->transform().position() + Vector3{0.f, 0.1f, 0.f}));
    EXPECT_FALSE(IsWater(hull)) << "the boat the bear boards is drawn";
}

// The board grows with the window, and the scene is all there at both sizes.
TEST_F(GameScreenshotTest, TheSceneScalesWithTheWindow) {
    Boot();
    Frames(60);
    struct Size {
        int width, height;
    };
    const Size sizes[2] = {{540, 960}, {1280, 1000}};
    int iceAcross[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Resized with the scene already running, so this covers a live change of size; the suites
        // below resize before Boot instead.
        frontEnd.ResizeWindow(sizes[i].width, sizes[i].height);
        Frames(5);
        const RgbaImage shot = Screenshot("size" + std::to_string(i));
        ASSERT_EQ(shot.width, sizes[i].width);
        ASSERT_EQ(shot.height, sizes[i].height);
        ExpectNotBlank(shot);
        ExpectWaterAndIce(shot);
        ExpectBearFace(shot);
        Vector3 gap;
        // Nothing moves the chunks between the two sizes, so the gap is the same world point and
        // the ice is counted along the same row of the board.
        ASSERT_TRUE(GapBetweenChunks(gap));
        iceAcross[i] = IceAlongRow(shot, gap);
    }
    // The height grows only from 960 to 1000, about 1.04 times, while the width goes from 540 to
    // 1280. A board scaled by height alone would fall short of 1.4.
    EXPECT_GT(iceAcross[1], iceAcross[0] * 1.4) << "the board stays " << iceAcross[0] << " px of ice wide in a large window";
}

// One shipped level (by index) in a window of one size: the first, hand-made ones of each
// board size (31 "Long Floes", 45 "Open Sea", 79 "Last Floe") and the last, largest one.
struct LevelAtSize {
    // Counted from 0, while NameOf shows it counted from 1.
    int levelIndex;
    int width, height;
};
// Test names may hold only letters, digits and underscores and must differ within a suite. Index
// 31 at 1280 x 1000 becomes Level32At1280x1000.
std::string NameOf(const ::testing::TestParamInfo<LevelAtSize>& info) {
    return "Level" + std::to_string(info.param.levelIndex + 1) + "At" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
}

// The end of a level on several shipped levels and window shapes: once the camera has come
// down, both figures stand whole on their dancing spots, on the screen and not under the
// result panel.
class CelebrationFramingTest : public GameScreenshotTest, public ::testing::WithParamInterface<LevelAtSize> {
protected:
    // The game's own frames without drawing them: the run to the shore is long and only its
    // last picture is looked at.
    void StepsUntil(const std::function<bool()>& done, int limit) {
        // Asks before each frame, so nothing runs if the goal is already met. Reaching the limit
        // is not reported, and the caller has to check the goal again.
        for (int i = 0; i < limit && !done(); ++i) {
            frontEnd.PumpEvents();
            engine().RunFrame();
        }
    }
    static bool Ashore(engine::SceneObject* model, engine::SceneObject* spot) {
        // Close enough rather than equal, as a figure that moves towards its spot may stop a
        // little off it. A missing model or spot counts as not there yet.
        return model && spot && (model->transform().position() - spot->transform().position()).magnitude() < 0.05f;
    }
    static bool CameraDown() {
        CamPositionChanger* changer = CamPositionChanger::instance.get();
        engine::Camera* camera = engine::Camera::main();
        // While the changer, its lower place or the camera is missing, the answer is no, so
        // StepsUntil goes on waiting instead of reading through null.
        if (!changer || !changer->downPosref || !camera) return false;
        return (camera->transform().position() - changer->downPosref->transform().position()).magnitude() < 1e-3f;
    }
    // Brightness alone would let the sky through: 143,211,255 adds up to 609, over the 510 asked
    // for, but its red and blue are 112 apart.
    static bool IsFur(Rgb c) { return c.r + c.g + c.b > 3 * 170 && std::abs(c.r - c.b) < 60; }
    // Red at least twice the others: 160,50,40 passes.
    static bool IsCoat(Rgb c) { return c.r > 110 && c.r > c.g * 2 && c.r > c.b * 2; }
    // Yellow to straw: 220,180,80 passes, its blue under 108, six tenths of the green. White fails
    // on that last condition.
    static bool IsHat(Rgb c) { return c.r > 150 && c.g > c.r / 2 && c.b < c.g * 6 / 10; }
};

TEST_P(CelebrationFramingTest, BothFiguresShowWholeOnTheirDancingSpotsBelowThePanel) {
    const LevelAtSize c = GetParam();
    ASSERT_LT(c.levelIndex, static_cast<int>(levels.size()));
    // A copy, solved and then made the only level, so the chosen one is the first that the scene
    // plays.
    puzzle::LevelData level = levels[c.levelIndex];
    ASSERT_TRUE(render_testing::MoveChunksToTheSolution(level));
    levels = {level};
    // The window gets its size before the scene is built, so the whole run is laid out and framed
    // for that shape.
    frontEnd.ResizeWindow(c.width, c.height);
    Frames(5);
    Boot();
    ASSERT_TRUE(render_testing::StartRescueRun([this](int n) { Frames(n); }));
    auto bears = engine::ActiveComponentsInScenes<BearPositionTransitionControl>();
    auto rowers = engine::ActiveComponentsInScenes<CharacterPositionTransitionControl>();
    ASSERT_FALSE(bears.empty() || rowers.empty());
    BearPositionTransitionControl* bear = bears.front();
    CharacterPositionTransitionControl* rower = rowers.front();
    StepsUntil([&] {
        return Ashore(bear->charObj.get(), bear->dancingGroundPosition.get()) &&
               Ashore(rower->charObj.get(), rower->dancingGroundPosition.get()) && CameraDown();
    }, 4000);
    // The wait may have ended at its limit. Asking for the three parts one by one names the one
    // that is missing.
    ASSERT_TRUE(Ashore(bear->charObj.get(), bear->dancingGroundPosition.get())) << "the bear never reached its spot";
    ASSERT_TRUE(Ashore(rower->charObj.get(), rower->dancingGroundPosition.get())) << "the rower never reached its spot";
    ASSERT_TRUE(CameraDown()) << "the camera never finished coming down";
    Frames(3);
    const std::string name = "celebration-" + std::to_string(c.levelIndex) + "-" + std::to_string(c.width);
    const RgbaImage shot = Screenshot(name);
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);

    // The lowest result control: the figures keep below it.
    float panelBottom = static_cast<float>(c.height);
    for (engine::Image* image : engine::ActiveComponentsInScenes<engine::Image>())
        for (const char* part : {"SuccessBanner", "NextLevelButton", "RetryButton"})
            if (image->gameObject().name == part) panelBottom = std::min(panelBottom, image->screenRect().y);
    ASSERT_LT(panelBottom, static_cast<float>(c.height)) << "no result panel is up";

    // A world point and the colour class expected there, the class given as a plain function
    // pointer to one of the static tests.
    struct Mark {
        const char* what;
        Vector3 at;
        bool (*looks)(Rgb);
    };
    engine::SceneObject* bearHead = Part("BearHead");
    engine::SceneObject* rowerHat = Part("RowerHat");
    ASSERT_TRUE(bearHead && rowerHat);
    const Vector3 bearAt = bear->charObj->transform().position(), rowerAt = rower->charObj->transform().position();
    const Mark marks[] = {
        {"the bear's body", bearAt + Vector3{0.f, 0.4f, 0.f}, IsFur},
        {"the bear's head", bearHead->transform().position() + Vector3{0.f, 0.08f, 0.f}, IsFur},
        {"the rower's coat", rowerAt + Vector3{0.f, 0.2f, 0.f}, IsCoat},
        {"the rower's hat", rowerHat->transform().position() + Vector3{0.f, 0.06f, 0.f}, IsHat},
    };
    for (const Mark& m : marks) {
        const Vector2 p = OnScreen(m.at);
        // The margin of 2 pixels matches the reach of At, so the 5 x 5 patch around the point lies
        // whole within the frame's sides.
        EXPECT_TRUE(p.x >= 2.f && p.x < c.width - 2.f && p.y >= 2.f && p.y < panelBottom)
            << m.what << " is off the screen or under the panel at " << p << " (panel from " << panelBottom << ")";
        const Rgb seen = At(shot, p);
        EXPECT_TRUE(m.looks(seen)) << m.what << " is not seen at " << p << ": " << seen.r << "," << seen.g << "," << seen.b;
    }
    // Whole figures, feet to the top of the head, each a modest part of the screen.
    for (engine::SceneObject* figure : {bear->charObj.get(), rower->charObj.get()}) {
        const Vector3 feet = figure->transform().position();
        // A figure is taken as 0.85 high from its feet.
        const Vector2 low = OnScreen(feet), high = OnScreen(feet + Vector3{0.f, 0.85f, 0.f});
        EXPECT_GE(low.y, 0.f) << figure->name << "'s feet are cut off";
        EXPECT_LT(high.y, panelBottom) << figure->name << "'s head is under the panel";
        // At most 288 pixels in a window 960 high, 300 in one of 1000.
        EXPECT_LT(high.y - low.y, c.height * 0.3f) << figure->name << " fills the screen";
    }
}

// Index 149 needs at least 150 levels to be loaded, or the range check fails that case. Index,
// width and height together must differ from case to case, because they make up its name.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, CelebrationFramingTest,
                         ::testing::Values(LevelAtSize{0, 540, 960}, LevelAtSize{0, 1280, 1000},
                                           LevelAtSize{2, 540, 960}, LevelAtSize{31, 1280, 1000},
                                           LevelAtSize{79, 540, 960}, LevelAtSize{149, 540, 960}),
                         NameOf);

// The start button keeps off the dock and the boat at the foot of the board, whatever the
// board's size and the window's shape.
class StartButtonLayoutTest : public GameScreenshotTest, public ::testing::WithParamInterface<LevelAtSize> {
protected:
    // The screen rectangle around the corners of the box a shape is drawn in.
    static engine::Rect ScreenBox(const engine::ShapeRenderer& shape) {
        const engine::Transform& t = shape.gameObject().transform();
        // Turned inside out to begin with, so the first corner sets both ends on each axis.
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vector3 corner = shape.offset + Vector3{x * shape.size.x, y * shape.size.y, z * shape.size.z};
                    // Each of the eight corners goes through the object's own transform and then
                    // the camera, so turned and scaled shapes are covered. The rectangle can be
                    // larger than the drawn shape, which makes the overlap test strict.
                    const Vector2 p = OnScreen(t.TransformPoint(corner));
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static const engine::ShapeRenderer* Hull() {
        // Found by its shape, not its name: the first active renderer that draws a hull.
        for (engine::ShapeRenderer* r : engine::ActiveComponentsInScenes<engine::ShapeRenderer>())
            if (r->shape == engine::ShapeRenderer::Shape::Hull) return r;
        return nullptr;
    }
    // Brown falls from red through green to blue: 150,110,70 passes, with steps of 40.
    static bool IsWood(Rgb c) { return c.r > 90 && c.r > c.g + 20 && c.g > c.b + 10; }
};

TEST_P(StartButtonLayoutTest, TapToStartLeavesTheDockAndTheBoatInSight) {
    const LevelAtSize c = GetParam();
    ASSERT_LT(c.levelIndex, static_cast<int>(levels.size()));
    levels = {levels[c.levelIndex]};
    frontEnd.ResizeWindow(c.width, c.height);
    Frames(5);
    Boot();
    Frames(30);
    engine::Text* tap = render_testing::ShownTextStartingWith("TAP TO START");
    ASSERT_NE(tap, nullptr);
    engine::Rect button{};
    // The backdrop is the image that has the text among its children. With no such image the
    // rectangle keeps its width of 0, and the ASSERT below stops the test.
    for (engine::Image* image : engine::ActiveComponentsInScenes<engine::Image>())
        if (image->gameObject().GetComponentInChildren<engine::Text>() == tap) button = image->screenRect();
    ASSERT_GT(button.width, 0.f) << "the start button has no backdrop";
    const RgbaImage shot = Screenshot("start-" + std::to_string(c.levelIndex) + "-" + std::to_string(c.width));

    engine::SceneObject* dock = Part("Dock");
    const engine::ShapeRenderer* hull = Hull();
    ASSERT_TRUE(dock && hull);
    // Part found the dock through its shape renderer, so this lookup has one to return.
    const engine::ShapeRenderer* deck = dock->GetComponent<engine::ShapeRenderer>();
    for (const engine::ShapeRenderer* shape : {deck, hull}) {
        const engine::Rect r = ScreenBox(*shape);
        // Two rectangles overlap when their spans cross on both axes. The comparisons are strict,
        // so edges that only touch are allowed: a dock ending at y 100 under a button starting at
        // 100 is not covered.
        EXPECT_FALSE(r.x < button.max().x && button.x < r.max().x && r.y < button.max().y && button.y < r.max().y)
            << "TAP TO START covers " << shape->gameObject().name << " (" << r.x << "," << r.y << " " << r.width << "x"
            << r.height << ")";
    }
    // The deck is drawn, not hidden under the button: each end on the screen shows wood.
    int endsSeen = 0;
    // In the dock's own space, close to either end and slightly above the deck's centre.
    for (float z : {-0.45f, 0.45f}) {
        const Vector2 p = OnScreen(dock->transform().TransformPoint(deck->offset + Vector3{0.f, 0.04f, z}));
        // On some window shapes an end may lie outside the frame. It is passed over, with a margin
        // wide enough for the patch that At reads.
        if (p.x < 3.f || p.y < 3.f || p.x > c.width - 3.f || p.y > c.height - 3.f) continue;
        ++endsSeen;
        const Rgb seen = At(shot, p);
        EXPECT_TRUE(IsWood(seen)) << "the dock's end at " << z << " looks " << seen.r << "," << seen.g << "," << seen.b;
    }
    // If both ends were passed over, the loop would have checked nothing, so at least one must
    // have been seen.
    EXPECT_GT(endsSeen, 0) << "the dock is off the screen";
}

// Small and large boards, each in the tall window, and two of them in the wide one as well, where
// the board and the button are placed differently.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, StartButtonLayoutTest,
                         ::testing::Values(LevelAtSize{0, 540, 960}, LevelAtSize{0, 1280, 1000},
                                           LevelAtSize{45, 540, 960}, LevelAtSize{79, 540, 960},
                                           LevelAtSize{79, 1280, 1000}, LevelAtSize{149, 540, 960}),
                         NameOf);

}  // namespace
