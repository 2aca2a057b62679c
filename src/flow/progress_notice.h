#pragma once
#include <deque>
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

// Tells the player what the preference store has to say about their progress (it cannot be
// saved now, or it was reset): one text at a time in a small panel, for a few seconds each.
class ProgressNotice : public engine::Component {
public:
    static engine::Handle<ProgressNotice> instance;

    engine::Handle<engine::SceneObject> panel;  // shown while a text is
    engine::Handle<engine::Text> text;
    float secondsShown = 6.f;  // real time: a paused game still shows and hides it

    bool showing() const { return showing_; }
    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    void Show(bool on);
    std::deque<std::string> waiting_;
    float shownFor_ = 0.f;
    bool showing_ = false;
};
