#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vendor {

struct PlatformIds;

// How the ad-mediation stand-in serves ads: its ad units, how often a load fills and a show
// fails, how long loads and ads take, and where remote values come from.
struct AdPlacementSettings {
    struct Unit {
        std::string android;
        std::string ios;
    };
    Unit interstitialUnit;
    Unit rewardedUnit;
    Unit bannerUnit;
    double fillRate = 1.0;            // share of loads that fill, 0..1, spread evenly
    double loadSeconds = 0.5;         // real time from a load request to its answer
    double displayFailureRate = 0.0;  // share of shows that fail, 0..1, spread evenly
    double closeAfterSeconds = 5.0;   // an interstitial's close button appears after this
    double rewardedSeconds = 6.0;     // a rewarded ad pays once watched this long
    double revenuePerAd = 0.01;
    int interstitialFromLevel = 3;    // no interstitial after the levels before this one of a fresh install
    std::string remoteConfigUrl;      // empty: the remote-config file in the data folder only

    // Reads the "adPlacements" section when present; each problem is one line in `errors` and
    // keeps that field's default.
    static AdPlacementSettings Read(const nlohmann::json& root, std::vector<std::string>& errors);
};

// What the consent screen names (the game's title and the partners' privacy links) and whether
// a first launch asks before anything is sent.
struct ConsentSettings {
    std::string gameTitle = "the game";
    std::vector<std::string> partnerLinks;
    bool firstLaunchFlow = true;
    static ConsentSettings Read(const nlohmann::json& root, std::vector<std::string>& errors);
};

}  // namespace vendor
