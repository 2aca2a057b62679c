#pragma once
#include <memory>

#include "engine/video/video_clip.h"
#include "services/ads/universal_ads_controller.h"

namespace content {

// The demo ad network as the scene holds it: the ads controller with its video player, and
// its full-screen ad canvas (the video, the after-ad picture, skip and close buttons), hidden
// until an ad shows. Built in the scene being built; kept across scene loads by the controller.
com::velmor::gameplay::service::UniversalAdsController* BuildDemoAdScreen(std::shared_ptr<engine::VideoClip> clip);

// The clip the game ships, under content/video.
std::shared_ptr<engine::VideoClip> ShippedDemoAdClip();

}  // namespace content
