#pragma once
#include <optional>
#include <string>

#include "core/animator/core_enums.h"
#include "core/saved_data/saved_data.h"
#include "engine/core/action_list.h"
#include "engine/core/routine.h"
#include "engine/curve/animation_curve.h"

namespace com::velmor::core {

// One currency's stored balance and the run that moves the shown balance to the true one.
// The stored value is what is shown and moves during a run; the target is the balance after
// every change asked for so far.
class CurrencyType {
public:
    using ValueChangedState = CoreEnums::ValueChangedState;
    static constexpr const char* kKeyPrefix = "AM_Currency_";
    static constexpr float kStepSeconds = 0.0167f;

    engine::ActionList<double, ValueChangedState> OnBalanceChangingEvent;
    engine::ActionList<double, ValueChangedState> OnBalanceChangingEndEvent;

    CurrencyType(std::string nameOfCurrency, double defaultCurrencyValue);

    double GetCurrentBalance() const { return _accountBalance.GetData(); }
    bool IsAnimationRunning() const { return isAnimationRunning; }
    double targetedAccountBalance() const { return _targetedAccountBalance; }
    ValueChangedState balanceState() const { return _balanceState; }
    const std::string& nameOfCurrency() const { return _nameOfCurrency; }

    // Records the direction of the change and moves the target, without starting a run.
    void SetNewTargetForAccountBalance(double amount);
    // Without a curve the run is linear in time.
    engine::SteppedRoutine AnimationForChangingAccountBalance(float animationDuration,
                                                              std::optional<engine::AnimationCurve> animationCurve);
    // A run ended by its owner before its last step: the next change starts a new one.
    void AbandonRun() { isAnimationRunning = false; }

    void InvokeOnBalanceChangingEvent(double amount, ValueChangedState state) { OnBalanceChangingEvent.Invoke(amount, state); }
    void InvokeOnBalanceChangeEndEvent(double amount, ValueChangedState state) {
        OnBalanceChangingEndEvent.Invoke(amount, state);
    }
    // Listeners with a target are skipped once it is destroyed; target and tag name them for removal.
    void AddOnBalanceChangingEvent(std::function<void(double, ValueChangedState)> listener,
                                   engine::Object* target = nullptr, const void* tag = nullptr);
    void RemoveOnBalanceChangingEvent(engine::Object* target, const void* tag) { OnBalanceChangingEvent.Remove(target, tag); }
    void AddOnBalanceChangingEndEvent(std::function<void(double, ValueChangedState)> listener,
                                      engine::Object* target = nullptr, const void* tag = nullptr);
    void RemoveOnBalanceChangingEndEvent(engine::Object* target, const void* tag) {
        OnBalanceChangingEndEvent.Remove(target, tag);
    }

private:
    void SetNewBalance(double amount);

    std::string _nameOfCurrency;
    ValueChangedState _balanceState = ValueChangedState::VALUE_UNCHANGED;
    SavedData<double> _accountBalance;
    bool isAnimationRunning = false;
    double _targetedAccountBalance = 0.0;
};

}  // namespace com::velmor::core
