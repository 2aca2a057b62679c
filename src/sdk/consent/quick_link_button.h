#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace BrivelSDK {

// A button that opens one partner's link; the link is checked before anything opens it.
class QuickLinkButton : public engine::Component {
public:
    static constexpr float kShortHeight = 65.f;
    static constexpr float kTallHeight = 95.f;
    static constexpr size_t kShortLinkLength = 64;

    engine::Handle<engine::Button> button;
    std::string link;

    void SetLink(const std::string& newLink);
    void OnStart() override { Init(); }

private:
    void Init();
};

}  // namespace BrivelSDK
