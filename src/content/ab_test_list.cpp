/*
 * Turns a JSON list of A/B tests into ABKeep records, collecting one line of text per problem
 * instead of failing as a whole. Load reads the file within a size limit and passes its text to
 * Parse, which checks the outer shape first and then each test by itself. Both append to the
 * caller's error list and never clear it.
 */
#include "content/ab_test_list.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "vendor/runtime/bounded_json.h"

namespace content {

using nlohmann::json;

namespace {
// A missing key passes only when it is optional, and then `out` keeps what it held; a present key
// that is not a string fails either way.
bool Text(const json& o, const char* key, std::string& out, bool required = true) {
    if (!o.contains(key)) return !required;
    if (!o.at(key).is_string()) return false;
    out = o.at(key).get<std::string>();
    return true;
}
// Anything but a JSON boolean, such as 1 or "true", reads as false and is not reported.
bool Flag(const json& o, const char* key) {
    return o.contains(key) && o.at(key).is_boolean() && o.at(key).get<bool>();
}
}  // namespace

std::vector<BrivelSDK::ABKeep> ABTestList::Parse(const std::string& text, std::vector<std::string>& errors) {
    std::vector<BrivelSDK::ABKeep> out;
    std::string why;
    const std::optional<json> parsed = vendor::BoundedJson::ParseObject(text, vendor::BoundedJson::kSettingsBytes, why);
    if (!parsed || !parsed->contains("tests") || !parsed->at("tests").is_array()) {
        // Text that parsed but lacks a "tests" array gets the same message as text that is not an
        // object; other failures carry the parser's own reason.
        errors.push_back(parsed || why == vendor::BoundedJson::kNotAnObject
                             ? "A/B tests: the file wants {\"tests\": [...]}; no tests"
                             : "A/B tests: the file is " + why + "; no tests");
        return out;
    }
    const json& root = *parsed;
    int index = 0;
    for (const json& t : root.at("tests")) {
        // Counted before the checks, so a left-out test still uses up its number: if the second of
        // three has no title, the errors say "test 2" and the last remains test 3.
        ++index;
        const std::string where = "A/B tests: test " + std::to_string(index);
        BrivelSDK::ABKeep keep;
        if (!t.is_object() || !Text(t, "title", keep.title) || keep.title.empty()) {
            errors.push_back(where + " has no title; left out");
            continue;
        }
        if (!t.contains("type") || !t.at("type").is_number_integer()) {
            errors.push_back(where + " (" + keep.title + ") wants a whole-number type; left out");
            continue;
        }
        keep.ab_type = static_cast<BrivelSDK::ABtype>(t.at("type").get<int>());
        keep.isVolatile = Flag(t, "volatile");
        keep.disable_Android = Flag(t, "disableAndroid");
        keep.disable_iOS = Flag(t, "disableIOS");
        // Definitions may be absent, but a single bad one drops the whole test, including the
        // definitions already read for it.
        bool ok = true;
        if (t.contains("definitions")) {
            if (!t.at("definitions").is_array()) ok = false;
            else
                for (const json& d : t.at("definitions")) {
                    BrivelSDK::ABDisplayDefinitions def;
                    if (!d.is_object() || !Text(d, "value", def.value) || !Text(d, "significance", def.significance, false)) {
                        ok = false;
                        break;
                    }
                    keep.displayDefinitions.push_back(def);
                }
        }
        if (!ok) {
            errors.push_back(where + " (" + keep.title + ") has malformed definitions; left out");
            continue;
        }
        out.push_back(std::move(keep));
    }
    return out;
}

std::vector<BrivelSDK::ABKeep> ABTestList::Load(const std::string& path, std::vector<std::string>& errors) {
    // A file that can't be opened gives an empty list without an error, so having no list is a
    // normal state.
    if (!std::ifstream(path, std::ios::binary)) return {};
    std::string text, why;
    if (!vendor::BoundedJson::ReadFile(path, vendor::BoundedJson::kSettingsBytes, text, why)) {
        errors.push_back("A/B tests: " + path + " is " + why + "; no tests");
        return {};
    }
    return Parse(text, errors);
}

}  // namespace content
