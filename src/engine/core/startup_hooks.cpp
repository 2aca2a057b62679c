#include "engine/core/startup_hooks.h"

#include "engine/core/action_list.h"

namespace engine {

void StartupHooks::Register(StartupPhase phase, std::string name, std::function<void()> hook) {
    hooks_.push_back({phase, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase) {
    // A hook may register further hooks; they run in a later phase or a later Run.
    std::vector<Hook> snapshot = hooks_;
    for (const Hook& h : snapshot) {
        if (h.phase != phase) continue;
        ran_.push_back(h.name);
        try {
            h.run();
        } catch (...) {
            detail::ReportCallbackFailure(("start-up hook " + h.name).c_str());
        }
    }
}

}  // namespace engine
