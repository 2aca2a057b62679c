/*
 * Builds the table of A/B tests from the designer's entries and answers typed reads from it. The
 * first call of allSettings runs Init, which publishes Instance, hands the log settings to HardAB
 * and fills one HardAB for each enabled entry from the mediation SDK. The static getters reach the
 * table through Instance, so allSettings must have been called on the component before they can
 * return a stored value.
 */
#include "sdk/ab/ab_man.h"

#include "engine/app/application.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"

namespace BrivelSDK {

engine::Handle<ABMan> ABMan::Instance;
ENGINE_STATIC_RESET({ BrivelSDK::ABMan::Instance = nullptr; });

namespace {
// Desktop builds stand in for Android, as the ad-unit identifiers do.
bool DisabledHere(const ABKeep& entry) {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? entry.disable_iOS
                                                                                      : entry.disable_Android;
}
}  // namespace

void ABMan::InitializeSuperEarly(bool, ReadyCallback onModuleReadyToUse) {
    // The callback runs before the ready flag is set, so a listener that asks IsReady during it
    // does not yet see true from this call.
    if (onModuleReadyToUse) onModuleReadyToUse(this);
    IsReady(true);
}

const ABMan::Table& ABMan::allSettings() {
    if (!_allSettings) Init();
    return *_allSettings;
}

void ABMan::Init() {
    Instance = this;
    // Set before the loop, because Assign_IfUnassigned already logs through these two statics.
    HardAB::logColorCode = LogColorCode();
    HardAB::ActiveLogLevel = loglevel;
    _allSettings.emplace();
    const vendor::AdMediationSdk& service = vendor::AdMediationSdk::Current();
    for (ABKeep& entry : AB_entries) {
        // A disabled entry gets no HardAB, so its hardAB pointer is not set here and the test
        // panel has nothing to write to.
        if (DisabledHere(entry)) continue;
        auto hardAB = std::make_unique<HardAB>(entry.ab_type, entry.title, entry.editorDefaultValue, entry.isVolatile);
        entry.hardAB = hardAB.get();
        HardAB* stored = hardAB.get();
        // A second entry of one type keeps the first in the table; both still get their values.
        _allSettings->emplace(entry.ab_type, std::move(hardAB));
        stored->Assign_IfUnassigned(service.GetString(entry.title, ""));
    }
}

HardAB* ABMan::GetABAccess(ABtype type) {
    ABMan* man = Instance.get();
    if (!man) return nullptr;
    const Table& table = man->allSettings();
    auto it = table.find(type);
    return it == table.end() ? nullptr : it->second.get();
}

template <class T>
T ABMan::Read(ABtype type) {
    // Value-initialised, so both failure paths return 0, false or an empty string.
    T value{};
    if (!Instance.get()) {
        engine::Log::Error("AB testing instance not found");
        return value;
    }
    HardAB* ab = GetABAccess(type);
    if (!ab) {
        engine::Log::Error("AB test of type " + std::to_string(static_cast<int>(type)) + " is not listed");
        return value;
    }
    // HardAB has no GetValue overload that a float can bind to, hence the separately named reader.
    if constexpr (std::is_same_v<T, float>) ab->GetValue_float(value);
    else ab->GetValue(value);
    return value;
}

int ABMan::GetValue_Int(ABtype type) { return Read<int>(type); }
float ABMan::GetValue_Float(ABtype type) { return Read<float>(type); }
bool ABMan::GetValue_Bool(ABtype type) { return Read<bool>(type); }
std::string ABMan::GetValue_String(ABtype type) { return Read<std::string>(type); }

}  // namespace BrivelSDK
