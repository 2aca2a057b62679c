#pragma once
#include <string>
#include <utility>
#include <vector>

#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

namespace testing_support {

// An engine test whose HookRecorders write into `events`.
class RecordingTest : public EngineTest {
protected:
    RecordingTest() { HookRecorder::journal = &events; }
    // The engine outlives this fixture's members: stop recording before they go.
    ~RecordingTest() override { HookRecorder::journal = nullptr; }

    // Adds to `events` while the fixture lives; engine listeners may still fire during its teardown.
    static void Record(std::string event) {
        if (HookRecorder::journal) HookRecorder::journal->push_back(std::move(event));
    }

    // The events since the last call, and forget them.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

}  // namespace testing_support
