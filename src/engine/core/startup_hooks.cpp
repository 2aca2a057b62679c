#include "engine/core/startup_hooks.h"

#include "engine/core/action_list.h"

namespace engine {

std::vector<StartupHooks::Hook>& StartupHooks::ProcessWide() {
    static std::vector<Hook> hooks;
    return hooks;
}

void StartupHooks::RegisterProcessWide(StartupPhase phase, std::string name, std::function<void()> hook) {
    ProcessWide().push_back({phase, std::move(name), std::move(hook)});
}

void StartupHooks::AddRegistered() {
    const std::vector<Hook>& all = ProcessWide();
    hooks_.insert(hooks_.begin(), all.begin(), all.end());
}

void StartupHooks::Register(StartupPhase phase, std::string name, std::function<void()> hook) {
    hooks_.push_back({phase, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase) {
    std::vector<Hook> snapshot = hooks_;
    for (const Hook& h : snapshot) {
        if (h.phase != phase) continue;
        try {
            h.run();
        } catch (...) {
            detail::ReportCallbackFailure(("start-up hook " + h.name).c_str());
        }
    }
}

}  // namespace engine
