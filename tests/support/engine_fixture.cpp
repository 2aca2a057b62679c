/*
 * Starts and ends the engine behind the test fixtures and keeps what it logs. The constructor
 * fixes the frame step at 1/60 s and adds a listener that copies messages into logLines, which
 * LinesOf and Logged then search.
 */
#include "support/engine_fixture.h"

#include <algorithm>

namespace testing_support {

EngineTest::EngineTest() {
    engine::EngineConfig config;
    config.scriptedDelta = 1.0 / 60.0;
    config.stderrLevel = engine::LogType::Error;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    engine_->log().logMessageReceived.Add(
        [this](const std::string& m, const engine::StackTrace&, engine::LogType t) { logLines.push_back({t, m}); });
}

// Has no effect once TearDown has run, since resetting an empty pointer does nothing.
EngineTest::~EngineTest() { engine_.reset(); }

void EngineTest::TearDown() { engine_.reset(); }

engine::Scene* EngineTest::LoadTestScene(const std::function<void()>& build, const std::string& name) {
    return engine_->scenes().LoadSceneNow(name, build);
}

void EngineTest::CaptureDebugLines() { engine_->log().SetListenerLevel(engine::LogType::Debug); }

std::vector<std::string> EngineTest::LinesOf(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& l : logLines)
        if (l.type == type) out.push_back(l.text);
    return out;
}

bool EngineTest::Logged(const std::string& text) const {
    // Compares the whole message, not a part of it, whatever its log type.
    return std::any_of(logLines.begin(), logLines.end(), [&](const Line& l) { return l.text == text; });
}

}  // namespace testing_support
