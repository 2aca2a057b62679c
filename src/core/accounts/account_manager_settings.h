#pragma once
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/curve/animation_curve.h"

namespace com::velmor::core {

// A currency's position in the settings list.
enum class AccountManagerCurrencyEnum { DEFAULT = 0 };

// The currencies of the game and how a new player starts with them.
class AccountManagerSettings : public engine::DataAsset {
public:
    struct CurrecnyInfo {
        std::string enumName = "DEFAULT";  // part of the storage key
        std::string currencyName = "Cash";
        std::string currencyIcon;
        double currencydefaultAmount = 0.0;
        float currencyAnimationDuration = 0.1f;  // seconds of the balance run
        engine::AnimationCurve animationCurve{engine::Keyframe(0.f, 0.f, 0.f, 0.f), engine::Keyframe(1.f, 1.f, 0.f, 0.f)};
    };

    std::vector<CurrecnyInfo> listOfCurrencyInfos;

    int GetNumberOfAvailableCurrency() const { return static_cast<int>(listOfCurrencyInfos.size()); }
};

}  // namespace com::velmor::core
