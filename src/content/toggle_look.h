#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace content {

// Shows a toggle's state in its caption and colour, also when code sets it without notice.
class ToggleLook : public engine::Component {
public:
    std::string title;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> caption;
    void OnLateTick() override { Refresh(); }
    void Refresh();
};

}  // namespace content
