/*
 * Reads two sections of the JSON settings into structs whose fields start at their defaults and
 * change only when a value passes its check. A missing section or key is silent, while a bad value
 * adds a line to the error list and reading goes on with the next field. Ad placements go through
 * a small checking reader; the consent section makes its own checks.
 */
#include "vendor/ad_mediation/ad_placement_settings.h"

#include <cmath>

namespace vendor {

namespace {
using nlohmann::json;

// Holds references to the section and the error list, so it must not outlive either. Each method
// writes its out parameter only after the whole value has passed.
class Reader {
public:
    Reader(const json& section, std::vector<std::string>& errors) : section_(section), errors_(errors) {}

    // Both bounds are allowed: for 0 to 1, a value of 1 is taken and 1.5 refused. The type test
    // must come first, because get<double>() throws on a text.
    void Number(const char* key, double& out, double lo, double hi) {
        if (!section_.contains(key)) return;
        const json& v = section_.at(key);
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
            Fail(std::string(key) + " wants a number from " + Text(lo) + " to " + Text(hi));
        else out = v.get<double>();
    }
    void Whole(const char* key, int& out, int lo, int hi) {
        if (!section_.contains(key)) return;
        const json& v = section_.at(key);
        // A number written as 3.0 is not an integer to the JSON library and is refused. The range
        // is compared as long long, so 5000000000 fails here instead of being cut down to an int.
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
            Fail(std::string(key) + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        else out = v.get<int>();
    }
    void Unit(const char* key, AdPlacementSettings::Unit& out) {
        if (!section_.contains(key)) return;
        const json& v = section_.at(key);
        // Filled apart from the result, so a unit with a good android id but no ios id changes
        // neither of them.
        AdPlacementSettings::Unit unit;
        for (auto [member, field] : {std::pair{"android", &unit.android}, std::pair{"ios", &unit.ios}}) {
            if (!v.is_object() || !v.contains(member) || !v.at(member).is_string()) {
                Fail(std::string(key) + " wants {\"android\": \"...\", \"ios\": \"...\"}");
                return;
            }
            *field = v.at(member).get<std::string>();
        }
        out = unit;
    }
    // An empty text is accepted and clears the address. Otherwise only the beginning is tested, in
    // lower case: rfind with position 0 matches at the start of the text alone.
    void Url(const char* key, std::string& out) {
        if (!section_.contains(key)) return;
        const json& v = section_.at(key);
        const std::string text = v.is_string() ? v.get<std::string>() : "";
        if (!v.is_string() || (!text.empty() && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0))
            Fail(std::string(key) + " wants an http:// or https:// address");
        else out = text;
    }

private:
    static std::string Text(double d) {
        // to_string gives six decimals, so 600 arrives as 600.000000, loses its zeros and then its
        // point; 0.5 stays 0.5.
        std::string s = std::to_string(d);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    void Fail(const std::string& why) { errors_.push_back("SDK settings: adPlacements " + why + "; its default stays"); }

    const json& section_;
    std::vector<std::string>& errors_;
};
}  // namespace

AdPlacementSettings AdPlacementSettings::Read(const json& root, std::vector<std::string>& errors) {
    AdPlacementSettings s;
    if (!root.contains("adPlacements")) return s;
    const json& section = root.at("adPlacements");
    if (!section.is_object()) {
        errors.push_back("SDK settings: adPlacements is not an object; the game shows no ads");
        // A section of the wrong type switches the ads off by emptying all three units; the other
        // fields keep their defaults.
        s.interstitialUnit = s.rewardedUnit = s.bannerUnit = {};
        return s;
    }
    Reader r(section, errors);
    r.Unit("interstitialUnit", s.interstitialUnit);
    r.Unit("rewardedUnit", s.rewardedUnit);
    r.Unit("bannerUnit", s.bannerUnit);
    r.Number("fillRate", s.fillRate, 0.0, 1.0);
    r.Number("loadSeconds", s.loadSeconds, 0.0, 600.0);
    r.Number("displayFailureRate", s.displayFailureRate, 0.0, 1.0);
    r.Number("closeAfterSeconds", s.closeAfterSeconds, 0.0, 60.0);
    r.Number("rewardedSeconds", s.rewardedSeconds, 0.0, 120.0);
    r.Number("revenuePerAd", s.revenuePerAd, 0.0, 100.0);
    r.Whole("interstitialFromLevel", s.interstitialFromLevel, 0, 1000);
    r.Url("remoteConfigUrl", s.remoteConfigUrl);
    return s;
}

ConsentSettings ConsentSettings::Read(const json& root, std::vector<std::string>& errors) {
    ConsentSettings s;
    if (!root.contains("consent")) return s;
    const json& section = root.at("consent");
    if (!section.is_object()) {
        errors.push_back("SDK settings: consent is not an object; the consent screen names no partners");
        return s;
    }
    if (section.contains("gameTitle")) {
        // An empty title counts as an error too, so the consent screen has some name to show.
        if (section.at("gameTitle").is_string() && !section.at("gameTitle").get<std::string>().empty())
            s.gameTitle = section.at("gameTitle").get<std::string>();
        else errors.push_back("SDK settings: consent gameTitle wants a non-empty text");
    }
    if (section.contains("firstLaunchFlow")) {
        // Needs a JSON boolean: 1 or a quoted true is refused, and the default, asking at first
        // launch, remains.
        if (section.at("firstLaunchFlow").is_boolean()) s.firstLaunchFlow = section.at("firstLaunchFlow").get<bool>();
        else errors.push_back("SDK settings: consent firstLaunchFlow wants true or false; the first launch asks");
    }
    if (section.contains("partnerLinks")) {
        const json& links = section.at("partnerLinks");
        if (!links.is_array()) errors.push_back("SDK settings: consent partnerLinks wants a list of links");
        else
            for (const json& link : links) {
                // Bad entries are dropped one by one, each with its own error line; the good ones
                // keep their order.
                if (link.is_string()) s.partnerLinks.push_back(link.get<std::string>());
                else errors.push_back("SDK settings: consent partnerLinks holds something that is not a link; left out");
            }
    }
    return s;
}

}  // namespace vendor
