#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class StartupPhase { AfterCodeLoad, BeforeFirstScene, AfterFirstScene };

// Start-up hooks run by Engine::Boot, phase by phase, in registration order within a phase.
// Hooks registered at static-initialisation time (ENGINE_STARTUP_HOOK) are copied into every
// new engine ahead of those registered on the engine itself.
class StartupHooks {
public:
    void Register(StartupPhase phase, std::string name, std::function<void()> hook);
    void Run(StartupPhase phase);
    void Clear() { hooks_.clear(); }

    static void RegisterProcessWide(StartupPhase phase, std::string name, std::function<void()> hook);
    void AddRegistered();

private:
    struct Hook {
        StartupPhase phase;
        std::string name;
        std::function<void()> run;
    };
    static std::vector<Hook>& ProcessWide();
    std::vector<Hook> hooks_;
};

namespace detail {
struct StartupHookRegistrar {
    StartupHookRegistrar(StartupPhase phase, const char* name, std::function<void()> hook) {
        StartupHooks::RegisterProcessWide(phase, name, std::move(hook));
    }
};
}  // namespace detail

}  // namespace engine

// At namespace scope in a .cpp:
//   ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeFirstScene, "GameManager", { ... });
#define ENGINE_STARTUP_HOOK(phase, name, body) \
    static ::engine::detail::StartupHookRegistrar ENGINE_STARTUP_CONCAT(engineStartupHook_, __LINE__)(phase, name, [] body)
#define ENGINE_STARTUP_CONCAT_INNER(a, b) a##b
#define ENGINE_STARTUP_CONCAT(a, b) ENGINE_STARTUP_CONCAT_INNER(a, b)
