#pragma once
#include <functional>
#include <string>

namespace BrivelSDK {

// The contract of an SDK module started by the bootstrap. A module calls onModuleReadyToUse
// with itself exactly once, when it can be used (at once or later, on the main thread).
class IBrivelInitiatable {
public:
    using ReadyCallback = std::function<void(IBrivelInitiatable*)>;
    virtual ~IBrivelInitiatable() = default;
    virtual void InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) = 0;
    virtual std::string LogColorCode() const = 0;
    virtual bool IsReady() const = 0;
    virtual void IsReady(bool ready) = 0;
    virtual void ForceDisableLogs() = 0;
};

}  // namespace BrivelSDK
