#pragma once
#include <functional>
#include <string>

namespace BrivelSDK {

// Keeps one interstitial loaded, retrying failed loads with back-off, and shows it outside the
// quiet time.
class MaxInterstitial {
public:
    MaxInterstitial(std::string adUnitId, std::function<void()> onShowComplete);
    void ShowAd();

    std::function<void()> onShowComplete;
    std::string adUnitId;
    int retryAttempt = 0;

private:
    void InitializeInterstitialAds();
    void LoadInterstitial();
};

// 2, 4, 8, 16, 32, then 64 s for every further failure.
float RetryDelaySeconds(int retryAttempt);

}  // namespace BrivelSDK
