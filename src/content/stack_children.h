#pragma once
#include "engine/scene/component.h"

namespace content {

// Lays its children out top to bottom, `spacing` pixels apart, for lists filled at run time.
class StackChildren : public engine::Component {
public:
    float spacing = 110.f;
    void OnLateTick() override;
};

}  // namespace content
