#pragma once
#include "engine/scene/component.h"

// Disarms auto start, for a UI control.
class AutoGameStartMenuIdleInterruption : public engine::Component {
public:
    void SetNoAutoGameStartInGameAndPreference();
};
