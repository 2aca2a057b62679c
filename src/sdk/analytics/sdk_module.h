#pragma once
#include <string>

#include "engine/scene/component.h"
#include "sdk/bootstrap/i_brivel_initiatable.h"

namespace BrivelSDK {

// What the analytics modules share: a component with a log colour, a logs switch and a
// readiness flag.
class SdkModule : public engine::Component, public IBrivelInitiatable {
public:
    bool enableModuleLogs = true;

    bool IsReady() const override { return isReady_; }
    void IsReady(bool ready) override { isReady_ = ready; }
    void ForceDisableLogs() override { enableModuleLogs = false; }

protected:
    void ModuleLog(const std::string& line) const;

private:
    bool isReady_ = false;
};

}  // namespace BrivelSDK
