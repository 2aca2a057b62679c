#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/accounts/account_manager_settings.h"
#include "core/accounts/currency_type.h"
#include "core/animator/core_enums.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace com::velmor::core {

// The player's balance of each currency, stored across runs; after each change the shown
// balance runs smoothly to the new one and listeners hear every step and the end.
class AccountManager : public engine::Component {
public:
    using CurrencyType = core::CurrencyType;
    using ValueChangedState = CoreEnums::ValueChangedState;
    using BalanceListener = std::function<void(double, ValueChangedState)>;
    static constexpr const char* kInsufficientBalance = "Insufficient Balance!!";

    static engine::Handle<AccountManager> Instance;

    // Designer-set.
    CoreEnums::InstanceBehaviour instanceBehaviour = CoreEnums::InstanceBehaviour::Singleton;
    engine::Handle<AccountManagerSettings> accountManagerSettings;

    std::vector<std::unique_ptr<CurrencyType>> currencyTypes;

    void OnCreate() override;
    void OnDisable() override;

    void AddBalance(double amount, AccountManagerCurrencyEnum currency);
    // Only while the shown balance covers the amount; otherwise an error line and false.
    bool DeductBalance(double amount, AccountManagerCurrencyEnum currency);
    // Each adds its listener, then calls the whole list with the shown balance, unchanged.
    void OnBalanceChangingEvent(BalanceListener OnBalanceChanging, AccountManagerCurrencyEnum currency);
    void OnBalanceChangingEndEvent(BalanceListener OnBalanceChangeEnd, AccountManagerCurrencyEnum currency);
    void OnBalanceChangeEvent(BalanceListener OnBalanceChanging, BalanceListener OnBalanceChangeEnd,
                              AccountManagerCurrencyEnum currency);
    std::string GetNameOfCurrency(AccountManagerCurrencyEnum currency) const;
    double GetCurrentBalance(AccountManagerCurrencyEnum currency) const;

private:
    // The currency, or null with an error line for one the settings do not have.
    CurrencyType* Currency(AccountManagerCurrencyEnum currency, const char* operation) const;
    const AccountManagerSettings::CurrecnyInfo* Info(AccountManagerCurrencyEnum currency) const;
};

}  // namespace com::velmor::core
