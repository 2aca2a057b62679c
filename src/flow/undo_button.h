#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// The UNDO button in play: takes the last move back, and looks faded while there is none to
// take back, a chunk moves or the boat rows.
class UndoButton : public engine::Component {
public:
    static constexpr float kFadedAlpha = 0.45f;

    void OnStart() override;
    void OnTick() override;

private:
    void Pressed();
    engine::Handle<engine::Image> image_;
    float shownAlpha_ = 1.f;
};
