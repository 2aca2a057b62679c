/*
 * Checks how DeviceInfoManager sorts a screen size into a class, paces frames, draws its overlay
 * text, scales sprites and resets the preference store once per version. Each scene is built
 * through MakeScene, which applies the designer fields before the creation hook; the tests then
 * run frames where needed and read the manager's getters, the engine settings or the store. The
 * first manager outlives a scene load, so a test that needs a fresh one destroys the old object
 * first. StoreResetTest adds repeated game starts on one store, where the version string decides
 * whether a reset is due.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "device_test_scene.h"
#include "engine/app/application.h"
#include "engine/app/quality_settings.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/overlay_gui.h"

namespace {

using com::velmor::gameplay::service::ScreenClass;
using engine::PreferenceStore;
using engine::Vector2;

class DeviceInfoManagerTest : public services_testing::DeviceSceneTest {
protected:
    // Which of the manager's four lists its start hook fired.
    std::string FiredAtStart(int width, int height) {
        std::string fired;
        // The listeners are added before the start hook can run. They append to a local string by
        // reference, so the hook has to fire inside this call. If two lists fired, their names
        // would be joined and match no expected value.
        MakeScene(width, height, [&](DeviceInfoManager& m) {
            m.OnAndroid09x16DevicesEvent.Add([&] { fired += "9x16"; });
            m.OnAndroid10x17DevicesEvent.Add([&] { fired += "10x17"; });
            m.OnAndroid10x16DevicesEvent.Add([&] { fired += "10x16"; });
            m.OnAndroidLowEndDevicesEvent.Add([&] { fired += "lowEnd"; });
        });
        RunFrames(1);
        return fired;
    }
};

TEST_F(DeviceInfoManagerTest, ScreensFallIntoTheirClassesWithTheirFactors) {
    struct Case {
        int width, height;
        std::optional<ScreenClass> expected;
        Vector2 aspectRatio, multiplier;
        const char* fired;
    };
    // A multiplier is the screen size over the base size of its class, axis by axis: 800 x 1280
    // over 480 x 800 gives 1.667 and 1.6. The 9x16 rows follow from a base of 360 x 640, so 1920 x
    // 1080 gives 1920 / 360 = 16/3 and 1080 / 640 = 27/16: a landscape screen keeps the portrait
    // base and aspect ratio unswapped. A size without a class leaves a new manager's factors at
    // zero.
    const Case cases[] = {
        {540, 960, ScreenClass::Android09x16, {9, 16}, {1.5f, 1.5f}, "9x16"},
        {600, 1024, ScreenClass::Android10x17, {10, 17}, {1.f, 1.f}, "10x17"},
        {480, 800, ScreenClass::Android10x16, {10, 16}, {1.f, 1.f}, "10x16"},
        {320, 480, ScreenClass::AndroidLowEnd, {2, 3}, {1.f, 1.f}, "lowEnd"},
        {700, 700, std::nullopt, {0, 0}, {0.f, 0.f}, ""},
        {1080, 1920, ScreenClass::Android09x16, {9, 16}, {3.f, 3.f}, "9x16"},
        {1200, 2040, ScreenClass::Android10x17, {10, 17}, {2.f, 2040.f / 1024.f}, "10x17"},
        {720, 1280, ScreenClass::Android09x16, {9, 16}, {2.f, 2.f}, "9x16"},
        {800, 1280, ScreenClass::Android10x16, {10, 16}, {800.f / 480.f, 1.6f}, "10x16"},
        {1536, 2048, std::nullopt, {0, 0}, {0.f, 0.f}, ""},
        {1920, 1080, ScreenClass::Android09x16, {9, 16}, {16.f / 3.f, 27.f / 16.f}, "9x16"},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(FiredAtStart(c.width, c.height), c.fired) << size;
        DeviceInfoManager* m = DeviceInfoManager::Instance.get();
        ASSERT_NE(m, nullptr);
        // The entry is empty for an unmatched size, so it is turned into an optional before the
        // comparison instead of being read through.
        EXPECT_EQ(m->screenClass() ? std::optional(m->screenClass()->screenClass) : std::nullopt, c.expected) << size;
        EXPECT_EQ(m->GetAspectRatio(), c.aspectRatio) << size;
        EXPECT_NEAR(m->ScreenSizeMultiplier().x, c.multiplier.x, 1e-5f) << size;
        EXPECT_NEAR(m->ScreenSizeMultiplier().y, c.multiplier.y, 1e-5f) << size;
        // The UI factor is the mean of the two multipliers: for 800 x 1280 it is (1.667 + 1.6) / 2
        // = 1.633.
        EXPECT_NEAR(m->GetUIPositionFactor(), (c.multiplier.x + c.multiplier.y) * 0.5f, 1e-5f) << size;
        EXPECT_GE(m->GetAspectRatioFactor(), 1.f);
        // A square counts as portrait, which the 700 x 700 row pins down.
        EXPECT_EQ(m->IsPortraitMode(), c.width <= c.height) << size;
        // The first manager keeps its place across scene loads, so without this the next row would
        // read the old one through Instance.
        engine().DestroyImmediate(&m->gameObject());
    }
}

TEST_F(DeviceInfoManagerTest, MeasuringAgainFollowsANewWindowSizeAndAClasslessSizeKeepsTheLastFactors) {
    DeviceInfoManager* m = MakeScene(480, 800);
    engine::Screen::SetSize(540, 960);
    EXPECT_EQ(m->screenClass()->screenClass, ScreenClass::Android10x16) << "nothing measures again by itself";
    m->ReCalculateDeviceInfo();
    EXPECT_EQ(m->screenClass()->screenClass, ScreenClass::Android09x16);
    // A square fits no class. A manager that has already had a class keeps its factors here, while
    // a new one would report zeros.
    engine::Screen::SetSize(900, 900);
    m->ReCalculateDeviceInfo();
    EXPECT_FALSE(m->screenClass());
    EXPECT_EQ(m->GetAspectRatio(), (Vector2{9, 16})) << "kept from the last class";
    EXPECT_NEAR(m->GetUIPositionFactor(), 1.5f, 1e-5f);
    // This factor follows the new size instead of being kept: 900 / 900 is 1.
    EXPECT_FLOAT_EQ(m->GetAspectRatioFactor(), 1.f);
}

TEST_F(DeviceInfoManagerTest, TheFirstManagerPacesFramesAndStaysASecondOneStillPacesAndGoes) {
    DeviceInfoManager* first = MakeScene(540, 960, [](DeviceInfoManager& m) { m.targetedFramePerSec = 30; });
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    // A handle is used because the second manager destroys itself; the handle then tests false,
    // where a plain pointer would dangle.
    engine::Handle<DeviceInfoManager> second =
        MakeScene(540, 960, [](DeviceInfoManager& m) { m.targetedFramePerSec = 45; });
    // The second manager's creation hook sets the frame rate before the object goes, so its 45
    // replaces the first one's 30.
    EXPECT_EQ(engine::Time::targetFrameRate(), 45);
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(DeviceInfoManager::Instance.get(), first) << "kept across the scene load";
}

TEST_F(DeviceInfoManagerTest, TheOverlayShowsTheSmoothedFrameTimeAndTheGameSpeedInGreen) {
    DeviceInfoManager* m = MakeScene(540, 960, [](DeviceInfoManager& d) {
        d.showFPS = true;
        d.showGameSpeed = true;
    });
    RunFrames(1);
    EXPECT_NEAR(m->smoothedDeltaTime(), 0.1f / 60.f, 1e-5f) << "one step a tenth of the way from 0";
    // Each step leaves 0.9 of the gap to 1/60 s, so after 201 steps the rest is far below the
    // tolerance.
    RunFrames(200);
    EXPECT_NEAR(m->smoothedDeltaTime(), 1.f / 60.f, 1e-5f);
    // The frame time must ignore the time scale. If it followed it, one frame at half speed would
    // pull the average from 16.7 to about 15.8 ms and the first label would change.
    engine::Time::SetTimeScale(0.5f);
    RunFrames(1);
    const auto& labels = engine::OverlayGui::Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(labels[0].rect, (engine::Rect{0, 0, 540, 19})) << "h = 960 x 2 / 100, whole pixels";
    EXPECT_EQ(labels[0].fontSize, 19);
    EXPECT_EQ(labels[1].text, "0.5");
    // The second label starts where the first one ends, at y = 19.
    EXPECT_EQ(labels[1].rect, (engine::Rect{0, 19, 540, 19}));
    for (const auto& l : labels) {
        EXPECT_EQ(l.color.r, 0.f);
        EXPECT_EQ(l.color.g, 1.f);
        EXPECT_EQ(l.alignment, engine::TextAnchor::UpperLeft);
    }
    m->showGameSpeed = false;
    RunFrames(1);
    EXPECT_EQ(engine::OverlayGui::Labels().size(), 1u) << "each frame draws afresh";
}

TEST_F(DeviceInfoManagerTest, FrameTimeTextRoundsLikeTheOverlayFormat) {
    // Milliseconds keep one decimal and the rate is rounded to a whole number: 1/144 s is 6.94 ms,
    // shown as 6.9, and 144 fps.
    const std::pair<float, const char*> cases[] = {
        {1.f / 60.f, "16.7 ms (60 fps)"}, {0.05f, "50.0 ms (20 fps)"}, {1.f / 144.f, "6.9 ms (144 fps)"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DeviceInfoManager::FrameTimeText(seconds), text);
}

TEST_F(DeviceInfoManagerTest, SpriteScaleFollowsTheVisibleHeightAndTheAspectFactor) {
    struct Case {
        int width, height;
        engine::Vector3 expected;
    };
    // MakeScene's orthographic size of 5 shows 10 units of height. At scale 0.5 the longer screen
    // axis gets 10 x 0.5 = 5 and the shorter one 5 x 9/16 = 2.8125, so turning the screen swaps x
    // and y.
    const Case cases[] = {{540, 960, {10.f * 9.f / 16.f * 0.5f, 5.f, 1.f}}, {960, 540, {5.f, 10.f * 9.f / 16.f * 0.5f, 1.f}}};
    for (const Case& c : cases) {
        DeviceInfoManager* m = MakeScene(c.width, c.height);
        const engine::Vector3 s = m->GetScaledValueForSprite(0.5f);
        EXPECT_NEAR(s.x, c.expected.x, 1e-5f) << c.width;
        EXPECT_NEAR(s.y, c.expected.y, 1e-5f) << c.width;
        EXPECT_EQ(s.z, 1.f);
        engine().DestroyImmediate(&m->gameObject());
    }
}

// The one-time store reset of a version, over successive starts of the game on one store.
class StoreResetTest : public DeviceInfoManagerTest {
protected:
    // Acts as one launch of the game. The version is set before the manager is made because the
    // reset happens in its creation hook, and the old manager is destroyed so that the new one is
    // the first again. The store is left alone between launches.
    void StartGame(const std::string& version, bool resetOn = true) {
        engine::Application::SetVersion(version);
        if (DeviceInfoManager* old = DeviceInfoManager::Instance.get()) engine().DestroyImmediate(&old->gameObject());
        MakeScene(540, 960, [&](DeviceInfoManager& m) { m.resetPreferencesAtBegining = resetOn; });
    }
};

TEST_F(StoreResetTest, TheFirstStartOfAVersionEmptiesTheStoreOnceAndMarksItAfterASecond) {
    PreferenceStore::SetInt("LEVEL_INDEX", 7);
    StartGame("1.2", false);
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL_INDEX"), 7) << "off unless a designer turns it on";

    StartGame("1.2");
    EXPECT_FALSE(PreferenceStore::HasKey("LEVEL_INDEX")) << "emptied inside the creation hook";
    // The marker is written only after a second of running, so right after the reset it is still
    // absent.
    EXPECT_FALSE(PreferenceStore::HasKey("HAS_RESET_PLAYERPREF_1.2"));
    PreferenceStore::SetInt("LEVEL_INDEX", 3);  // played within the second
    // Runs just past the one-second wait, so that the marker is written and a late second reset
    // would show.
    RunSeconds(1.1);
    EXPECT_EQ(PreferenceStore::GetInt("HAS_RESET_PLAYERPREF_1.2"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL_INDEX"), 3) << "one reset, not a second one later";

    StartGame("1.2");
    RunSeconds(1.1);
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL_INDEX"), 3) << "a later start of the same version leaves it";

    // The marker's key contains the version, so the one stored for 1.2 does not hold back the
    // reset of 1.3.
    StartGame("1.3");
    EXPECT_FALSE(PreferenceStore::HasKey("LEVEL_INDEX")) << "a new version resets once more";
}

TEST_F(StoreResetTest, AGameClosedWithinTheSecondResetsAgainAtItsNextStart) {
    StartGame("2.0");
    // Half a second is too short for the marker, so the store looks as if this version had never
    // started.
    RunSeconds(0.5);
    PreferenceStore::SetInt("LEVEL_INDEX", 4);
    StartGame("2.0");  // the first run ended before its marker was written
    EXPECT_FALSE(PreferenceStore::HasKey("LEVEL_INDEX"));
}

}  // namespace
