#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class StartupPhase { AfterCodeLoad, BeforeFirstScene, AfterFirstScene };

// Start-up hooks run by Engine::Boot, phase by phase, in registration order within a phase.
// Registration is always an explicit call: each layer has one function that registers its
// hooks and the app calls those functions in a fixed order. (A hook that registered itself
// from a static object in a static library would be dropped by the linker without a word.)
class StartupHooks {
public:
    void Register(StartupPhase phase, std::string name, std::function<void()> hook);
    void Run(StartupPhase phase);
    void Clear() { hooks_.clear(); }

    // Names of the hooks that have run, in the order they ran (a failed hook counts).
    const std::vector<std::string>& ran() const { return ran_; }

private:
    struct Hook {
        StartupPhase phase;
        std::string name;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
    std::vector<std::string> ran_;
};

}  // namespace engine
