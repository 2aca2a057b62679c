#pragma once
#include <functional>
#include <string>

namespace BrivelSDK {

// Keeps one rewarded ad loaded and answers each show request once: true only when it paid.
class MaxRewarded {
public:
    MaxRewarded(std::string adUnitId, std::function<void()> seenRVSuccessfully, bool log);
    void ShowAd(std::function<void(bool)> onComplete);
    // An ad is loaded and no request is waiting for its answer.
    bool IsReady() const;

    bool log = false;
    std::function<void()> seenRVSuccessfully;
    std::string adUnitId;
    std::function<void(bool)> requestedActionOnComplete;
    bool requestPending = false;
    int retryAttempt = 0;

private:
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void Finish(bool rewarded, const char* line);
    void Log(const std::string& line) const;
};

}  // namespace BrivelSDK
