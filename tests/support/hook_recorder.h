#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace testing_support {

// Writes "tag:hook" to a shared journal for every hook the engine calls, and throws from the
// hook named in `throwIn`, so tests can check order and failure containment.
class HookRecorder : public engine::Component {
public:
    static std::vector<std::string>* journal;

    std::string tag;
    int priority = engine::kTickPriorityDefault;
    std::string throwIn;
    // Runs after the tick is noted: lets a test act from inside the frame.
    std::function<void()> onTick;

    int TickPriority() const override { return priority; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnTick() override {
        Note("tick");
        if (onTick) onTick();
    }
    void OnLateTick() override { Note("late"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnOverlayDraw() override { Note("overlay"); }
    void OnValidate() override { Note("validate"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& hook);
};

// Adds a recorder with this tag (and priority) to a new object of the same name.
HookRecorder* AddRecorder(const std::string& tag, engine::SceneObject* parent = nullptr,
                          int priority = engine::kTickPriorityDefault);

}  // namespace testing_support
