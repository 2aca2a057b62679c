#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "vendor/ad_mediation/ad_units.h"

namespace vendor {

// A full-screen ad of the network's own house creative. An interstitial's close button appears
// after its countdown; a rewarded ad can be skipped at once, which forfeits the reward, and pays
// when its countdown ends. Counts real time: the game's pause does not stop an ad.
class FullScreenAd : public engine::Component {
public:
    static constexpr const char* kObjectName = "FullScreenAd";
    static constexpr const char* kCloseButton = "AdClose";
    static constexpr const char* kCountdown = "AdCountdown";

    static FullScreenAd* Create(AdUnits& owner);
    void Present(const std::string& adUnitId, AdFormat format, double closeAfterSeconds, double rewardedSeconds);
    bool showing() const { return showing_; }
    void Close();

    void OnTick() override;

    engine::Handle<engine::Text> countdown;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> creative;

private:
    void Refresh();

    AdUnits* owner_ = nullptr;
    std::string unit_;
    AdFormat format_ = AdFormat::Interstitial;
    double elapsed_ = 0.0;
    double closeAfter_ = 0.0;
    double rewardAfter_ = 0.0;
    bool paid_ = false;
    bool showing_ = false;
};

// The banner: a strip along the bottom of the screen over the game.
class BannerStrip : public engine::Component {
public:
    static constexpr const char* kObjectName = "AdBanner";
    static BannerStrip* Create(AdUnits& owner, const std::string& adUnitId, BannerPosition position);
    engine::Handle<engine::Image> background;
};

// The mediation debugger: every ad unit with its format, state and counts, refreshed each frame.
class MediationDebugger : public engine::Component {
public:
    static constexpr const char* kObjectName = "MediationDebugger";
    static MediationDebugger* Create(AdUnits& owner);
    void OnLateTick() override;
    engine::Handle<engine::Text> list;

private:
    AdUnits* owner_ = nullptr;
};

}  // namespace vendor
