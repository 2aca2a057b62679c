#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace testing_support {

// A fresh engine per test: in-memory preferences, a scripted 60 Hz clock, every static reset.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    // Ends the engine while the derived fixture's members still live, since its teardown runs
    // disable and destroy hooks and scene notifications that may reach them. A fixture that
    // overrides TearDown calls this last; its destructor must not use the engine.
    void TearDown() override;

    engine::Engine& engine() { return *engine_; }
    // Builds a scene from `build` (objects created inside land in it) and makes it active.
    engine::Scene* LoadTestScene(const std::function<void()>& build, const std::string& name = "Test");
    void RunFrames(int n) { engine_->RunFrames(n); }
    void RunSeconds(double s) { engine_->RunSeconds(s); }

    // Every log line of Info and up (Debug too when captureDebug is set before the test body logs).
    struct Line {
        engine::LogType type;
        std::string text;
    };
    std::vector<Line> logLines;
    void CaptureDebugLines();
    std::vector<std::string> LinesOf(engine::LogType type) const;
    bool Logged(const std::string& text) const;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
