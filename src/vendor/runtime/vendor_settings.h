#pragma once
#include <string>
#include <vector>

#include "vendor/pipeline/event_uploader.h"

namespace vendor {

// An identifier with one value per platform (app tokens, event tokens).
struct PlatformIds {
    std::string android;
    std::string ios;
};

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };
enum class TrackingAuthorization { Authorized, Denied, NotDetermined, Restricted };

// How each stand-in behaves and what it is keyed with. A vendor whose section or key is
// malformed is not `available`: the game then starts without it.
struct VendorSettings {
    struct AdMediation {
        bool available = false;
        std::string sdkKey;
        double initSeconds = 0.3;
        ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
        bool neverReports = false;  // the initialisation report never comes
    } adMediation;
    struct ProductAnalytics {
        bool available = false;
        double authorizationSeconds = 0.5;  // iOS tracking prompt
        TrackingAuthorization authorization = TrackingAuthorization::Authorized;
    } productAnalytics;
    struct Attribution {
        bool available = false;
        std::string testApplicationId;
        PlatformIds appToken;
        PlatformIds testAppToken;
        PlatformIds testEventToken;
        bool startFails = false;
    } attribution;
    struct Social {
        bool available = false;
        std::string appId;
        double initSeconds = 0.5;
        bool neverCompletes = false;
    } social;
    struct LevelProgress {
        bool available = false;
    } levelProgress;

    // How long the SDK waits for a module or for the ad-mediation report.
    double readyTimeLimitSeconds = 10.0;
    UploadSettings upload;

    // Everything absent: what the game runs with when no file could be read.
    static VendorSettings None() { return {}; }
    // `json` is the shipped file; `overrideJson` (may be empty) is merged over it key by key.
    // Each problem becomes one line in `errors`; what is sound is kept.
    static VendorSettings Parse(const std::string& json, const std::string& overrideJson,
                                std::vector<std::string>& errors);
    // Reads the shipped file and, when present, the override in the data folder.
    static VendorSettings Load(const std::string& path, const std::string& overridePath,
                               std::vector<std::string>& errors);
};

}  // namespace vendor
