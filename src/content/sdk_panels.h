#pragma once
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/scene/component.h"
#include "sdk/ab/ab_man.h"

namespace content {

// The SDK's tester screens: the A/B test panel and the ad test buttons.
struct SdkPanels {
    static constexpr const char* kABPanelName = "ABTestPanel";
    static engine::TemplateObject ABTestPanel();
    static engine::TemplateObject AdsTestCanvas();
};

// Debug keys of the SDK's tester screens: B opens the A/B test panel, M the mediation debugger.
class SdkDebugKeys : public engine::Component {
public:
    engine::Handle<BrivelSDK::ABMan> abMan;
    void OnTick() override;
    void OpenABTestPanel();

private:
    engine::Handle<engine::SceneObject> openPanel_;
};

}  // namespace content
