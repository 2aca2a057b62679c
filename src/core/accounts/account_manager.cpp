/*
 * Keeps one CurrencyType per settings entry and uses the enum's number to pick it. Balance
 * operations go through Currency(), which returns null for a number it can't serve, so callers
 * test the result before going on. OnCreate has to run first, because it builds the list those
 * lookups need. A change moves the target at once, and a routine started on this component then
 * walks the stored balance towards it.
 */
#include "core/accounts/account_manager.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::core {

engine::Handle<AccountManager> AccountManager::Instance;
ENGINE_STATIC_RESET({ AccountManager::Instance = nullptr; });

void AccountManager::OnCreate() {
    switch (instanceBehaviour) {
        case CoreEnums::InstanceBehaviour::Singleton:
            if (!Instance) {
                Instance = this;
                gameObject().KeepAlive();
            } else {
                engine::Destroy(&gameObject());  // at the end of the frame; the set-up still runs
            }
            break;
        case CoreEnums::InstanceBehaviour::CashedAsInstance: Instance = this; break;
        case CoreEnums::InstanceBehaviour::UseAsReference: break;
    }
    // Rebuilt in settings order, so an entry's position here equals its index in
    // listOfCurrencyInfos and the enum's number picks the same currency in both.
    currencyTypes.clear();
    if (!accountManagerSettings) {
        engine::Log::Warning("AccountManager on " + gameObject().name + ": no settings, so no currencies");
        return;
    }
    for (const auto& info : accountManagerSettings->listOfCurrencyInfos)
        currencyTypes.push_back(std::make_unique<CurrencyType>(info.enumName, info.currencydefaultAmount));
}

void AccountManager::OnDisable() {
    // Switched off, its runs end where they are; later changes start new ones.
    StopAllRoutines();
    // A stopped routine never reaches the line that clears its running flag. Left set, the flag
    // would make AddBalance return early on later changes, and the shown balance would stay put.
    for (auto& c : currencyTypes) c->AbandonRun();
}

const AccountManagerSettings::CurrecnyInfo* AccountManager::Info(AccountManagerCurrencyEnum currency) const {
    const int index = static_cast<int>(currency);
    if (!accountManagerSettings || index < 0 || index >= accountManagerSettings->GetNumberOfAvailableCurrency())
        return nullptr;
    return &accountManagerSettings->listOfCurrencyInfos[static_cast<size_t>(index)];
}

CurrencyType* AccountManager::Currency(AccountManagerCurrencyEnum currency, const char* operation) const {
    const int index = static_cast<int>(currency);
    // The list dates from OnCreate while the settings are read live, hence both checks. Passing
    // them also means Info() is non-null, which AddBalance relies on when it reads the duration
    // and curve.
    if (index >= 0 && index < static_cast<int>(currencyTypes.size()) && Info(currency))
        return currencyTypes[static_cast<size_t>(index)].get();
    engine::Log::Error(std::string("AccountManager.") + operation + ": no currency " + std::to_string(index) +
                       " in the settings");
    return nullptr;
}

void AccountManager::AddBalance(double amount, AccountManagerCurrencyEnum currency) {
    CurrencyType* c = Currency(currency, "AddBalance");
    if (!c) return;
    // With 100 shown, adding 50 sets the target to 150. Adding 20 during that run makes it 170,
    // and no second routine is started.
    c->SetNewTargetForAccountBalance(amount);
    // A run in progress now heads for the new target.
    if (c->IsAnimationRunning()) return;
    const auto* info = Info(currency);
    StartRoutine(c->AnimationForChangingAccountBalance(info->currencyAnimationDuration, info->animationCurve));
}

bool AccountManager::DeductBalance(double amount, AccountManagerCurrencyEnum currency) {
    CurrencyType* c = Currency(currency, "DeductBalance");
    if (!c) return false;
    // The shown balance decides, not the target.
    if (c->GetCurrentBalance() - amount >= 0.0) {
        // Passed on as a negative amount, so the change is recorded as a decrease. With 30 shown,
        // deducting 30 is accepted because 0 may remain, while 31 is refused and changes nothing.
        AddBalance(-amount, currency);
        return true;
    }
    engine::Log::Error(kInsufficientBalance);
    return false;
}

void AccountManager::OnBalanceChangingEvent(BalanceListener OnBalanceChanging, AccountManagerCurrencyEnum currency) {
    CurrencyType* c = Currency(currency, "OnBalanceChangingEvent");
    if (!c) return;
    c->AddOnBalanceChangingEvent(std::move(OnBalanceChanging));
    // Gives the new listener a starting value without waiting for a change. The state is passed
    // explicitly, so even in mid-run this call reports no direction.
    c->InvokeOnBalanceChangingEvent(c->GetCurrentBalance(), ValueChangedState::VALUE_UNCHANGED);
}

void AccountManager::OnBalanceChangingEndEvent(BalanceListener OnBalanceChangeEnd, AccountManagerCurrencyEnum currency) {
    CurrencyType* c = Currency(currency, "OnBalanceChangingEndEvent");
    if (!c) return;
    c->AddOnBalanceChangingEndEvent(std::move(OnBalanceChangeEnd));
    c->InvokeOnBalanceChangeEndEvent(c->GetCurrentBalance(), ValueChangedState::VALUE_UNCHANGED);
}

void AccountManager::OnBalanceChangeEvent(BalanceListener OnBalanceChanging, BalanceListener OnBalanceChangeEnd,
                                          AccountManagerCurrencyEnum currency) {
    OnBalanceChangingEvent(std::move(OnBalanceChanging), currency);
    OnBalanceChangingEndEvent(std::move(OnBalanceChangeEnd), currency);
}

std::string AccountManager::GetNameOfCurrency(AccountManagerCurrencyEnum currency) const {
    const auto* info = Info(currency);
    if (!info) {
        engine::Log::Error("AccountManager.GetNameOfCurrency: no currency " + std::to_string(static_cast<int>(currency)) +
                           " in the settings");
        return "";
    }
    return info->currencyName;
}

double AccountManager::GetCurrentBalance(AccountManagerCurrencyEnum currency) const {
    const CurrencyType* c = Currency(currency, "GetCurrentBalance");
    // An unknown currency gives 0.0, the same number as an empty account; only the logged error
    // tells them apart.
    return c ? c->GetCurrentBalance() : 0.0;
}

}  // namespace com::velmor::core
