/*
 * Holds two numbers per currency: the saved balance that is shown, and a target that sums the
 * requested changes. Setting a target moves nothing by itself; the routine, started by the owner,
 * saves each intermediate balance and then tells the listeners.
 */
#include "core/accounts/currency_type.h"

namespace com::velmor::core {

// The key is built from the member because the parameter has already been moved from. The target
// starts equal to the loaded balance, so nothing is pending.
CurrencyType::CurrencyType(std::string nameOfCurrency, double defaultCurrencyValue)
    : _nameOfCurrency(std::move(nameOfCurrency)),
      _accountBalance(kKeyPrefix + _nameOfCurrency, defaultCurrencyValue),
      _targetedAccountBalance(_accountBalance.GetData()) {}

void CurrencyType::SetNewTargetForAccountBalance(double amount) {
    _balanceState = amount == 0.0 ? ValueChangedState::VALUE_UNCHANGED
                    : amount > 0.0 ? ValueChangedState::VALUE_INCREASED
                                   : ValueChangedState::VALUE_DECREASED;
    _targetedAccountBalance += amount;
}

void CurrencyType::SetNewBalance(double amount) {
    // Stored before the listeners run, so one that reads GetCurrentBalance() sees the amount it
    // was passed.
    _accountBalance.SetData(amount);
    OnBalanceChangingEvent.Invoke(amount, _balanceState);
}

engine::SteppedRoutine CurrencyType::AnimationForChangingAccountBalance(float animationDuration,
                                                                        std::optional<engine::AnimationCurve> animationCurve) {
    isAnimationRunning = true;
    float remaining = animationDuration;
    // With 0.1 seconds the loop makes six steps. Without a curve, going from 0 to 100, the first
    // three show 0, about 16.7 and about 44.5. A duration of zero or less skips the loop, and with
    // it the division.
    while (remaining > 0.f) {
        float t = 1.f - remaining / animationDuration;
        if (animationCurve) t = animationCurve->Evaluate(t);
        const double shown = _accountBalance.GetData();
        // Each step covers the fraction t of what is left, so the balance ends on the target.
        SetNewBalance(shown + (_targetedAccountBalance - shown) * t);
        co_await engine::WaitForSeconds{kStepSeconds};
        remaining -= kStepSeconds;
    }
    // The last step in the loop has t below 1, so this lands exactly on the target.
    SetNewBalance(_targetedAccountBalance);
    OnBalanceChangingEndEvent.Invoke(_targetedAccountBalance, _balanceState);
    isAnimationRunning = false;
}

void CurrencyType::AddOnBalanceChangingEvent(std::function<void(double, ValueChangedState)> listener,
                                             engine::Object* target, const void* tag) {
    OnBalanceChangingEvent.Add(std::move(listener), target, tag);
}

void CurrencyType::AddOnBalanceChangingEndEvent(std::function<void(double, ValueChangedState)> listener,
                                                engine::Object* target, const void* tag) {
    OnBalanceChangingEndEvent.Add(std::move(listener), target, tag);
}

}  // namespace com::velmor::core
