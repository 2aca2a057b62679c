#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "sdk/ab/ab_types.h"
#include "sdk/ab/hard_ab.h"
#include "sdk/bootstrap/i_brivel_initiatable.h"
#include "sdk/bootstrap/log_level.h"

namespace BrivelSDK {

// The A/B test values: one stored, remotely filled value per designer-listed test, read typed.
// The table is built on the first read of allSettings, never during start-up.
class ABMan : public engine::Component, public IBrivelInitiatable {
public:
    using Table = std::map<ABtype, std::unique_ptr<HardAB>>;

    LogLevel loglevel = LogLevel::Important;
    bool enableABTestPanel = false;
    std::vector<ABKeep> AB_entries;

    const Table& allSettings();

    static HardAB* GetABAccess(ABtype type);
    static int GetValue_Int(ABtype type);
    static float GetValue_Float(ABtype type);
    static bool GetValue_Bool(ABtype type);
    static std::string GetValue_String(ABtype type);
    // Empty until a table has been built.
    static engine::Handle<ABMan> Instance;

    std::string LogColorCode() const override { return "22AA22"; }
    void InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) override;
    bool IsReady() const override { return isReady_; }
    void IsReady(bool ready) override { isReady_ = ready; }
    void ForceDisableLogs() override { loglevel = LogLevel::None; }

private:
    void Init();
    template <class T>
    static T Read(ABtype type);

    std::optional<Table> _allSettings;
    bool isReady_ = false;
};

}  // namespace BrivelSDK
