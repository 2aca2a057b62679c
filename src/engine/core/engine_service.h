#pragma once

namespace engine {

// A part of the engine that takes part in the frame (input, audio, physics, ...). Services are
// created on first use and called in the order they were created.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void BeginFrame() {}  // before any hook of the frame: sample input and the like
    virtual void EndFrame() {}    // after late ticks and overlay draw
};

}  // namespace engine
