/*
 * Turns a settings text, optionally patched by a second one, into a VendorSettings and a list of
 * readable problems. Load reads both files and hands them to Parse, which merges the override into
 * the root object and then reads it section by section. A SectionReader remembers its section's
 * first failure and answers later reads with defaults, so `available` must be taken from ok()
 * after the last read. A problem in one vendor's section leaves the others usable, while a bad
 * upload value or ready time limit is reported and its default kept.
 */
#include "vendor/runtime/vendor_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "vendor/runtime/bounded_json.h"

namespace vendor {

namespace {

using nlohmann::json;

// The predicates take unsigned char, so bytes above 127 reach the ctype functions as 128 to 255; a
// negative value there would be undefined behaviour.
bool CharsAre(const std::string& text, size_t length, bool (*allowed)(unsigned char)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}
bool KeyChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }
bool TokenChar(unsigned char c) { return std::isdigit(c) || std::islower(c); }
bool IdChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; }

// A stand-in that takes longer than this to start is as good as broken.
constexpr double kLongestStartSeconds = 60.0;
constexpr double kShortestReadyLimit = 0.1, kLongestReadyLimit = 120.0;

// is_number comes first because get<double> throws on other types. Both ends are included: with a
// limit of 60, 60 passes and 60.5 does not.
bool InRange(const json& v, double lo, double hi) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo && v.get<double>() <= hi;
}
// Stream formatting prints 0.1 as "0.1", where std::to_string would put "0.100000" in the message.
std::string Number(double d) {
    std::ostringstream text;
    text << d;
    return text.str();
}

// Reads one section; a problem is reported once and leaves the vendor unavailable.
class SectionReader {
public:
    // Keeps a pointer into root and a reference to errors, so both must outlive the reader and
    // root must not change while it is in use.
    SectionReader(const json& root, const char* name, std::vector<std::string>& errors)
        : name_(name), errors_(errors) {
        if (!root.contains(name)) {
            Fail("missing");
            return;
        }
        section_ = &root.at(name);
        if (!section_->is_object()) Fail("is not an object");
    }
    bool ok() const { return ok_; }

    // A length of 0 accepts any non-empty text, otherwise the size must match exactly. For the
    // social appId, "12" passes, while "" or "12a" makes the vendor unavailable. A value that is
    // not a string is refused without calling get, which would throw.
    std::string Text(const char* key, bool (*allowed)(unsigned char), size_t length,
                     const char* shape) {
        const json* v = Field(key);
        if (!ok_ || !v) return "";
        const std::string value = v->is_string() ? v->get<std::string>() : "";
        const bool sized = length ? value.size() == length : !value.empty();
        if (!v->is_string() || !sized || !std::all_of(value.begin(), value.end(), allowed)) {
            Fail(std::string("key '") + key + "' is malformed (wants " + shape + ")");
            return "";
        }
        return v->get<std::string>();
    }
    // Needs both platforms, whichever one the game runs on. The ids are returned only when both
    // tokens pass, so a good android token is not kept beside a malformed ios one.
    PlatformIds Pair(const char* key, size_t length, const char* shape) {
        const json* v = Field(key);
        if (!ok_ || !v) return {};
        if (!v->is_object() || !v->contains("android") || !v->contains("ios")) {
            Fail(std::string("key '") + key + "' wants an object with \"android\" and \"ios\"");
            return {};
        }
        PlatformIds ids;
        for (auto [member, out] : {std::pair{"android", &ids.android}, std::pair{"ios", &ids.ios}}) {
            const json& value = v->at(member);
            if (!value.is_string() || !CharsAre(value.get<std::string>(), length, TokenChar)) {
                Fail(std::string("key '") + key + "." + member + "' is malformed (wants " + shape + ")");
                return {};
            }
            *out = value.get<std::string>();
        }
        return ids;
    }
    // A time out of range keeps the vendor, at its default time.
    double Seconds(const char* key, double fallback) {
        const json* v = Optional(key);
        if (!ok_ || !v) return fallback;
        // A value of 75 or "5" is reported here without going through Fail, so ok_ stays true and
        // the following keys are still read.
        if (!InRange(*v, 0.0, kLongestStartSeconds)) {
            errors_.push_back(std::string("SDK settings: ") + name_ + " '" + key + "' wants a number of seconds from 0 to " +
                              std::to_string(static_cast<int>(kLongestStartSeconds)) + "; " + Number(fallback) +
                              " is used");
            return fallback;
        }
        return v->get<double>();
    }
    // An absent flag is false; a value of another type, such as 1 or "true", makes the vendor
    // unavailable.
    bool Flag(const char* key) {
        const json* v = Optional(key);
        if (!ok_ || !v) return false;
        if (!v->is_boolean()) {
            Fail(std::string("'") + key + "' wants true or false");
            return false;
        }
        return v->get<bool>();
    }
    // The match is exact, including case. An unknown name or a non-string value falls through to a
    // message listing the choices, such as "wants one of unknown, applies, doesNotApply", and
    // fails the section; an absent key quietly gives the fallback.
    template <class E>
    E Choice(const char* key, std::initializer_list<std::pair<const char*, E>> choices, E fallback) {
        const json* v = Optional(key);
        if (!ok_ || !v) return fallback;
        if (v->is_string())
            for (const auto& [text, value] : choices)
                if (v->get<std::string>() == text) return value;
        std::string names;
        for (const auto& choice : choices) names += std::string(names.empty() ? "" : ", ") + choice.first;
        Fail(std::string("'") + key + "' wants one of " + names);
        return fallback;
    }

private:
    const json* Optional(const char* key) {
        // ok_ must be tested first: section_ is null when the section is missing.
        if (!ok_ || !section_->contains(key)) return nullptr;
        return &section_->at(key);
    }
    const json* Field(const char* key) {
        const json* v = Optional(key);
        // Optional also returns null once the section has failed, so ok_ tells a missing key from
        // an earlier problem.
        if (ok_ && !v) Fail(std::string("key '") + key + "' is missing");
        return v;
    }
    void Fail(const std::string& why) {
        // Later failures are dropped, so a section adds at most one such line; the messages from
        // Seconds come on top of it.
        if (!ok_) return;
        ok_ = false;
        errors_.push_back(std::string("SDK settings: ") + name_ + " " + why + "; the game starts without it");
    }

    const char* name_;
    std::vector<std::string>& errors_;
    const json* section_ = nullptr;
    bool ok_ = true;
};

// Settings from a file a player may edit: a number out of range is refused, not clamped.
void ReadUpload(const json& root, VendorSettings& s, std::vector<std::string>& errors) {
    if (!root.contains("pipeline")) return;
    const json& p = root.at("pipeline");
    if (!p.is_object()) {
        errors.push_back("SDK settings: pipeline is not an object; events stay on this device");
        return;
    }
    if (p.contains("collectorUrl")) {
        const json& url = p.at("collectorUrl");
        // A non-string becomes empty here but is still refused by the is_string test below. A real
        // empty string is accepted and means the uploader never starts; text without either prefix
        // is refused and the default stays.
        const std::string text = url.is_string() ? url.get<std::string>() : "";
        if (!url.is_string() || (!text.empty() && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0))
            errors.push_back("SDK settings: pipeline collectorUrl wants an http:// or https:// address; events stay on "
                             "this device");
        else s.upload.collectorUrl = text;
    }
    // An absent or refused value leaves the default in `out`. A float such as 5000.0 is refused
    // because it is not stored as an integer.
    auto millis = [&](const char* key, std::chrono::milliseconds& out) {
        if (!p.contains(key)) return;
        const json& v = p.at(key);
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 3600000)
            errors.push_back(std::string("SDK settings: pipeline ") + key + " wants milliseconds from 1 to 3600000");
        else out = std::chrono::milliseconds(v.get<long long>());
    };
    millis("firstRetryMs", s.upload.firstRetry);
    millis("longestRetryMs", s.upload.longestRetry);
    millis("requestTimeoutMs", s.upload.requestTimeout);
    millis("idlePollMs", s.upload.idlePoll);
    if (p.contains("batchSize")) {
        const json& v = p.at("batchSize");
        // Compared as long long before narrowing to int: 4294967396 would otherwise wrap to 100
        // and look valid.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000)
            errors.push_back("SDK settings: pipeline batchSize wants a whole number from 1 to 1000");
        else s.upload.batchSize = v.get<int>();
    }
}

}  // namespace

VendorSettings VendorSettings::Parse(const std::string& text, const std::string& overrideText,
                                     std::vector<std::string>& errors) {
    VendorSettings s;
    std::string why;
    std::optional<json> parsed = BoundedJson::ParseObject(text, BoundedJson::kSettingsBytes, why);
    if (!parsed) {
        errors.push_back("SDK settings: the file is " + why + "; the game starts without any vendor SDK");
        return s;
    }
    json& root = *parsed;
    if (!overrideText.empty()) {
        // merge_patch merges nested objects key by key, and a null removes its key. An override of
        // {"social": null} thus drops that section, which its SectionReader then reports as
        // missing. The patch is known to be an object, so root stays one, as the reads below need.
        const std::optional<json> patch = BoundedJson::ParseObject(overrideText, BoundedJson::kSettingsBytes, why);
        if (!patch) errors.push_back("SDK settings: the data folder's settings file is " + why + "; it is ignored");
        else root.merge_patch(*patch);
    }

    s.adPlacements = AdPlacementSettings::Read(root, errors);
    s.consent = ConsentSettings::Read(root, errors);
    SectionReader ad(root, "adMediation", errors);
    s.adMediation.sdkKey = ad.Text("sdkKey", KeyChar, 86, "86 letters, digits, '_' or '-'");
    // The field's current value is the fallback, so an absent key keeps the default set in the
    // struct.
    s.adMediation.initSeconds = ad.Seconds("initSeconds", s.adMediation.initSeconds);
    s.adMediation.consentDialogState = ad.Choice<ConsentDialogState>(
        "consentDialogState",
        {{"unknown", ConsentDialogState::Unknown}, {"applies", ConsentDialogState::Applies},
         {"doesNotApply", ConsentDialogState::DoesNotApply}},
        s.adMediation.consentDialogState);
    s.adMediation.neverReports = ad.Flag("neverReports");
    s.adMediation.available = ad.ok();

    SectionReader pa(root, "productAnalytics", errors);
    s.productAnalytics.authorizationSeconds = pa.Seconds("authorizationSeconds", s.productAnalytics.authorizationSeconds);
    s.productAnalytics.authorization = pa.Choice<TrackingAuthorization>(
        "authorization",
        {{"authorized", TrackingAuthorization::Authorized}, {"denied", TrackingAuthorization::Denied},
         {"notDetermined", TrackingAuthorization::NotDetermined}, {"restricted", TrackingAuthorization::Restricted}},
        s.productAnalytics.authorization);
    s.productAnalytics.available = pa.ok();

    SectionReader at(root, "attribution", errors);
    s.attribution.testApplicationId = at.Text("testApplicationId", IdChar, 0, "letters, digits, '.' or '_'");
    s.attribution.appToken = at.Pair("appToken", 12, "12 lower-case letters or digits");
    s.attribution.testAppToken = at.Pair("testAppToken", 12, "12 lower-case letters or digits");
    s.attribution.testEventToken = at.Pair("testEventToken", 6, "6 lower-case letters or digits");
    s.attribution.startFails = at.Flag("startFails");
    s.attribution.available = at.ok();

    SectionReader so(root, "social", errors);
    s.social.appId = so.Text("appId", [](unsigned char c) { return std::isdigit(c) != 0; }, 0, "digits");
    s.social.initSeconds = so.Seconds("initSeconds", s.social.initSeconds);
    s.social.neverCompletes = so.Flag("neverCompletes");
    s.social.available = so.ok();

    // No keys are read: the section only has to exist and be an object, so {} is enough.
    SectionReader lp(root, "levelProgress", errors);
    s.levelProgress.available = lp.ok();

    if (root.contains("readyTimeLimitSeconds")) {
        const json& v = root.at("readyTimeLimitSeconds");
        // 0 or 121 is refused, and the message names the value still in s; an absent key is no
        // error.
        if (!InRange(v, kShortestReadyLimit, kLongestReadyLimit))
            errors.push_back("SDK settings: readyTimeLimitSeconds wants a number of seconds from " +
                             Number(kShortestReadyLimit) + " to " + Number(kLongestReadyLimit) + "; " +
                             Number(s.readyTimeLimitSeconds) + " is used");
        else s.readyTimeLimitSeconds = v.get<double>();
    }
    ReadUpload(root, s, errors);
    return s;
}

VendorSettings VendorSettings::Load(const std::string& path, const std::string& overridePath,
                                    std::vector<std::string>& errors) {
    std::string text, overrideText, why;
    // Without the main file the override is not looked at, since it is only a patch.
    if (!BoundedJson::ReadFile(path, BoundedJson::kSettingsBytes, text, why)) {
        errors.push_back("SDK settings: cannot read " + path + " (" + why + "); the game starts without any vendor SDK");
        return None();
    }
    std::error_code ec;
    // An absent override is normal and reported nowhere. Passing ec makes exists return false on
    // an error instead of throwing, and overrideText then stays empty, which tells Parse to skip
    // the merge.
    if (!overridePath.empty() && std::filesystem::exists(overridePath, ec) &&
        !BoundedJson::ReadFile(overridePath, BoundedJson::kSettingsBytes, overrideText, why))
        errors.push_back("SDK settings: cannot read " + overridePath + " (" + why + "); it is ignored");
    return Parse(text, overrideText, errors);
}

}  // namespace vendor
