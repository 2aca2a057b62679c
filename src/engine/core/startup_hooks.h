#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class StartupPhase { AfterCodeLoad, BeforeFirstScene, AfterFirstScene };

// Start-up hooks run by Engine::Boot, phase by phase, in registration order within a phase.
class StartupHooks {
public:
    void Register(StartupPhase phase, std::string name, std::function<void()> hook);
    void Run(StartupPhase phase);
    void Clear() { hooks_.clear(); }

private:
    struct Hook {
        StartupPhase phase;
        std::string name;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
};

}  // namespace engine
