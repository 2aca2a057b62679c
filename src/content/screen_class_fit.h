#pragma once
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace content {

// Sizes the widgets under its object for the screen's class. Our UI is laid out in pixels on a
// 540 x 960 screen, which is 1.5 times the 9:16 class's base size; other screens get the UI
// position factor of their class over that, so a 320 x 480 phone sees the whole menu and a
// 1080 x 1920 one does not see it small. Called by the class lists of a DifferentDeviceEvent.
class ScreenClassFit : public engine::Component {
public:
    static constexpr float kDesignPositionFactor = 1.5f;

    void FitToScreen();
    float appliedScale() const { return applied_; }
    // Scenes built without the device services (tools, tests) keep the design size.
    void OnStart() override;

private:
    friend class ScreenSizeFit;
    static void Scale(engine::SceneObject& object, float by);
    float applied_ = 1.f;
};

// Sizes the widgets under its object to the window: the 540 x 960 design fits the screen
// whole, so a small phone keeps them apart and a wide desktop window does not blow them up.
// Follows the window as it is resized.
class ScreenSizeFit : public engine::Component {
public:
    static constexpr float kDesignWidth = 540.f, kDesignHeight = 960.f;
    static float ScaleFor(int width, int height);

    void OnStart() override { OnTick(); }
    void OnTick() override;
    float appliedScale() const { return applied_; }

private:
    float applied_ = 1.f;
    int width_ = 0, height_ = 0;
};

// A DifferentDeviceEvent under `panel` whose every class fits the panel's widgets to the screen.
void AddScreenClassFit(engine::SceneObject* panel);

}  // namespace content
