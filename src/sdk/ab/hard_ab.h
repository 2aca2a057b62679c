#pragma once
#include <string>

#include "sdk/ab/ab_types.h"
#include "sdk/bootstrap/log_level.h"
#include "sdk/settings/hard_data.h"

namespace BrivelSDK {

// One test's value, kept as text in the settings store under "AB_KEY_<title>" and read typed.
class HardAB {
public:
    static std::string logColorCode;
    static LogLevel ActiveLogLevel;

    HardAB(ABtype type, std::string key, const std::string& editorDefaultValue, bool isVolatile);

    const std::string& GetKey() const { return key; }
    // A stored value sticks unless the test is volatile; an empty one is always replaced.
    void Assign_IfUnassigned(const std::string& abStringValue);
    void ForceSetValue(const std::string& newValue) { data = newValue; }
    const std::string& storedValue() const { return data.value(); }

    void GetValue(std::string& value);
    void GetValue(bool& value);
    void GetValue(int& value);
    void GetValue_float(float& value);

    ABtype type;
    std::string key;
    std::string data_key;
    HardData<std::string> data;
    bool isVolatile;

private:
    static void Log(LogLevel required, const std::string& line);
    static void LogError(const std::string& line);
    // An empty stored value becomes the type's default, stored, so it is said once.
    void Default(const std::string& defaultText);
    template <class T>
    void ReadNumber(T& value, const char* typeName);
};

}  // namespace BrivelSDK
