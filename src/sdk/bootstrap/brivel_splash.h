#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace BrivelSDK {

// The splash screen's progress bar while the SDK's modules start.
class BrivelSplash : public engine::Component {
public:
    static engine::Handle<BrivelSplash> Instance;

    engine::Handle<engine::Image> progressImage;  // designer-set, a filled image

    void SetProgress(float progress);
    void OnCreate() override;
};

}  // namespace BrivelSDK
