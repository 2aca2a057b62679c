/*
 * Keeps a test's value as text and converts it anew on each typed read. Assign_IfUnassigned takes
 * in the remote text, and the typed readers parse whatever is stored at that moment. Empty text
 * read as a number or a bool is replaced in the store by a default, while text that does not parse
 * is reported on each read and left as it is. Log colour and level are static and so shared by all
 * tests.
 */
#include "sdk/ab/hard_ab.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "sdk/bootstrap/string_debug.h"

namespace BrivelSDK {

std::string HardAB::logColorCode = "3a1b13";
LogLevel HardAB::ActiveLogLevel = LogLevel::Critical;
ENGINE_STATIC_RESET({
    BrivelSDK::HardAB::logColorCode = "3a1b13";
    BrivelSDK::HardAB::ActiveLogLevel = BrivelSDK::LogLevel::Critical;
});

namespace {
std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// Accepts only text that is a number to its last character: "12" and "+12" pass, "12px" and an
// empty string fail. The plus is skipped by hand because std::from_chars does not accept one.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && first != last;
}
}  // namespace

// data is constructed from the member data_key, so data_key must stay declared before data in the
// class.
HardAB::HardAB(ABtype type, std::string key, const std::string&, bool isVolatile)
    : type(type), key(key), data_key("AB_KEY_" + key), data(data_key, ""), isVolatile(isVolatile) {}

void HardAB::Log(LogLevel required, const std::string& line) {
    if (Shows(ActiveLogLevel, required)) StringDebug::Log(line, logColorCode);
}

void HardAB::LogError(const std::string& line) { engine::Log::Error(line); }

void HardAB::Assign_IfUnassigned(const std::string& abStringValue) {
    // A default written by a typed read counts as a stored value too: once an empty value has
    // become "0", a test that is not volatile keeps "0" over later remote text.
    if (!data.value().empty() && !isVolatile) {
        Log(LogLevel::All, "[AB test] " + key + " id has retrieved value: " + abStringValue);
        return;
    }
    Log(LogLevel::Important, "[AB test] " + key + " key value set: " + abStringValue + " from " + data.value());
    data = abStringValue;
}

void HardAB::Default(const std::string& defaultText) {
    data = defaultText;
    Log(LogLevel::Critical, "[AB test] " + key + " key value was defaulted to " + data.value());
}

void HardAB::GetValue(std::string& value) {
    value = data.value();
    if (value.empty()) Log(LogLevel::Important, "[AB test] " + key + " key's value has returned empty string");
}

void HardAB::GetValue(bool& value) {
    value = false;
    // Lowercasing lets the "False" that Default stores match on the next read. Other text, such as
    // "1", is reported and reads as false.
    const std::string s = Lower(data.value());
    if (s == "true") value = true;
    else if (s == "false") value = false;
    else if (s.empty()) Default("False");
    else LogError(key + " key was miscast as boolean! using False as result value...");
}

template <class T>
void HardAB::ReadNumber(T& value, const char* typeName) {
    value = T{};
    if (data.value().empty()) Default("0");
    else if (!ParseNumber(data.value(), value)) {
        // ParseNumber may have written a partial result before failing: "12px" leaves 12 in value,
        // so it is cleared again.
        value = T{};
        LogError(key + " key was miscast as " + typeName + "! using 0 as result value...");
    }
}

void HardAB::GetValue(int& value) { ReadNumber(value, "integer"); }

void HardAB::GetValue_float(float& value) { ReadNumber(value, "float"); }

}  // namespace BrivelSDK
