#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace BrivelSDK {

// The ad test canvas: four buttons that call the ad module, and the banner's safe zone.
class MAXAdsHelperCanvasController : public engine::Component {
public:
    engine::Handle<engine::SceneObject> bannerSafeZone;
    engine::Handle<engine::SceneObject> testCanvas;
    engine::Handle<engine::Button> showBanner;
    engine::Handle<engine::Button> hideBanner;
    engine::Handle<engine::Button> showRV;
    engine::Handle<engine::Button> showInterStitial;
};

}  // namespace BrivelSDK
