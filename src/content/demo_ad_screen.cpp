/*
 * Builds the demo ad network's objects: a root with a video player and the ads controller, and
 * below it a full-screen canvas for the ad. The player draws into a texture that the canvas shows
 * as an image, so the two are joined only through that texture. The controller gets the clip, the
 * timings and references to the screen's parts. The screen starts hidden while the root stays
 * active.
 */
#include "content/demo_ad_screen.h"

#include <filesystem>

#include "content/level_library.h"
#include "content/ui_widget_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"

using engine::SceneObject;
using engine::Vector2;

namespace content {
namespace {

// Above every panel of the game, so an ad covers it and takes its touches.
constexpr int kAdSortingOrder = 1000;
constexpr engine::Color kAdBackdrop{0.f, 0.f, 0.f, 1.f};
constexpr engine::Color kAfterAdPanel{0.08f, 0.36f, 0.62f, 0.96f};
constexpr engine::Color kSkip{0.25f, 0.25f, 0.28f, 0.85f};
constexpr engine::Color kClose{0.85f, 0.25f, 0.20f};
// Designer values of the demo network.
constexpr float kPreparingSeconds = 5.f;
constexpr const char* kAfterAdSprite = "AfterAdPanel";

// Stretches over the parent, and later siblings are drawn over it. The image is returned so the
// caller can give it a texture or change how it takes touches.
engine::Image* FullScreenImage(SceneObject* parent, const char* name, engine::Color color) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The picture itself stays active; at first it is hidden only because the whole screen above it
// is.
SceneObject* AfterAdPicture(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("AfterAdImage", parent);
    Rect(o, {0.5f, 0.6f}, {520.f, 420.f});
    o->AddComponent<engine::Image>()->color = kAfterAdPanel;
    Label(o, "Title", "BEAR RESCUE", {0.5f, 0.72f}, {500.f, 90.f}, 54);
    Label(o, "Thanks", "Thanks for watching!", {0.5f, 0.4f}, {500.f, 70.f}, 34);
    Label(o, "Tagline", "Every bear gets home.", {0.5f, 0.2f}, {500.f, 60.f}, 26);
    return o;
}

}  // namespace

std::shared_ptr<engine::VideoClip> ShippedDemoAdClip() {
    // The video folder is a sibling of the level folder: a level folder "data/levels" gives
    // "data/video/demo_ad.mp4". The path is only composed here, with no check that the file
    // exists.
    const std::filesystem::path folder = std::filesystem::path(LevelLibrary::DefaultFolder()).parent_path();
    return std::make_shared<engine::VideoClip>("demo_ad", 0.0, (folder / "video" / "demo_ad.mp4").string());
}

com::velmor::gameplay::service::UniversalAdsController* BuildDemoAdScreen(std::shared_ptr<engine::VideoClip> clip) {
    SceneObject* root = SceneObject::Create("UniversalAdsController");
    auto* player = root->AddComponent<engine::VideoPlayer>();
    // Without this the clip could start as soon as the scene is created, with no ad on the screen.
    player->playOnCreate = false;
    // Must be set before the AdVideo image is made, because that image copies this pointer to show
    // the player's frames.
    player->targetTexture = std::make_shared<engine::Texture>();

    SceneObject* screen = SceneObject::Create("AdCamera", root);
    GameCanvas(screen, kAdSortingOrder);
    FullScreenImage(screen, "Backdrop", kAdBackdrop);
    engine::Image* video = FullScreenImage(screen, "AdVideo", engine::Color::white());
    video->texture = player->targetTexture;
    // A clip of another shape than the window leaves bars at its edges, where the opaque black
    // backdrop shows. With raycasts off on the video, touches outside the buttons land on that
    // backdrop and not on the game.
    video->preserveAspect = true;
    video->raycastTarget = false;
    SceneObject* afterAd = AfterAdPicture(screen);
    engine::Button* skip = ButtonWidget(screen, "SkipButton", "SKIP", {0.82f, 0.93f}, kSkip, {180.f, 80.f});
    engine::Button* close = ButtonWidget(screen, "CloseButton", "CLOSE", {0.5f, 0.2f}, kClose);
    screen->SetActive(false);

    // Added to the root, not to the screen, so the controller stays active while the ad screen is
    // hidden.
    auto* ads = root->AddComponent<com::velmor::gameplay::service::UniversalAdsController>();
    ads->enableDebugAdNetwork = true;
    ads->durationForPrepearingVideoAd = kPreparingSeconds;
    ads->durationForPrepearingRewardVideoAd = kPreparingSeconds;
    ads->afterAdSprite = kAfterAdSprite;
    ads->videoAdClip = std::move(clip);
    ads->cameraReference = screen;
    ads->afterAdImageReference = afterAd;
    ads->skipButtonReference = &skip->gameObject();
    ads->closeButtonReference = &close->gameObject();
    return ads;
}

}  // namespace content
