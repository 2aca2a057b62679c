/*
 * Keeps a typed setting in memory and in step with the preference store. Construction claims the
 * key, loads a stored value over the initial one and writes the result back; after that reads come
 * from memory and each assignment goes through value(T) to the store. The value type picks the
 * storage form at compile time, with bool kept as an int and DateTime as text. Claimed keys are
 * gathered in one list per value type, which the bulk delete works from.
 */
#pragma once
#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "sdk/settings/date_time.h"

namespace BrivelSDK {

// One SDK setting: a typed working copy in memory, mirrored into the preference store under its
// key. The stored value is read once at construction and written on every assignment.
template <class T>
class HardData {
public:
    enum class SettingTypes { _bool = 0, _int = 1, _float = 2, _string = 3, _dateTime = 4, _UNDEFINEDTYPE = 5 };

    HardData(const std::string& Key, T initValue) : type(TypeOf()), savedKey(Key), localValue(std::move(initValue)) {
        if (type == SettingTypes::_UNDEFINEDTYPE) engine::Log::Error("Undefined setting type!!!");
        std::vector<std::string>& keys = keyList();
        // A duplicate is only warned about, and only within the same value type: an int and a bool
        // setting sharing a key go unnoticed here. The object is still built and its key listed
        // again.
        for (const std::string& claimed : keys) {
            if (claimed == Key) {
                engine::Log::Warning("Duplicate keys: " + Key + "!");
                break;
            }
        }
        keys.push_back(Key);
        // Loading must come before saving, or the initial value would overwrite the stored one.
        // With an initial true and a stored 0, the load gives false and the save writes 0 back;
        // with no stored key, the initial true is written as 1.
        loadFromPref();
        saveToPref();
    }

    const T& value() const { return localValue; }
    void value(T v) {
        localValue = std::move(v);
        saveToPref();
    }
    // Goes through value(T), so a plain assignment reaches the store too.
    HardData& operator=(T v) {
        value(std::move(v));
        return *this;
    }
    operator T() const { return localValue; }

    const std::string& GetKey() const { return savedKey; }
    SettingTypes settingType() const { return type; }

    // Deletes from the store only. Living objects keep their value in memory, and their next
    // assignment writes the key again.
    static void ResetAllHardData() {
        for (const std::string& key : keyList()) engine::PreferenceStore::DeleteKey(key);
    }
    // The keys claimed by objects of this value type since start, duplicates included.
    static std::vector<std::string>& keyList() {
        // A static inside a template class exists once per value type, so HardData<int> and
        // HardData<bool> have separate lists.
        static std::vector<std::string> keys;
        // A fresh engine stands for a fresh start of the program.
        static const bool registered = [] {
            // The initializer of a static runs once, so the clearing is registered a single time
            // however often the list is asked for.
            engine::StaticResets::Register([] { keys.clear(); });
            return true;
        }();
        (void)registered;
        return keys;
    }

private:
    static SettingTypes TypeOf() {
        if constexpr (std::is_same_v<T, bool>) return SettingTypes::_bool;
        else if constexpr (std::is_same_v<T, int>) return SettingTypes::_int;
        else if constexpr (std::is_same_v<T, float>) return SettingTypes::_float;
        else if constexpr (std::is_same_v<T, std::string>) return SettingTypes::_string;
        else if constexpr (std::is_same_v<T, DateTime>) return SettingTypes::_dateTime;
        else return SettingTypes::_UNDEFINEDTYPE;
    }

    void saveToPref() {
        using engine::PreferenceStore;
        // The store has no bool or date-time form here, so these are converted. Ticks go in as
        // decimal text because they outgrow a 32-bit int: a single day is already 864000000000.
        if constexpr (std::is_same_v<T, bool>) PreferenceStore::SetInt(savedKey, localValue ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>) PreferenceStore::SetInt(savedKey, localValue);
        else if constexpr (std::is_same_v<T, float>) PreferenceStore::SetFloat(savedKey, localValue);
        else if constexpr (std::is_same_v<T, std::string>) PreferenceStore::SetString(savedKey, localValue);
        else if constexpr (std::is_same_v<T, DateTime>) PreferenceStore::SetString(savedKey, std::to_string(localValue.ticks));
        else engine::Log::Error("Pref saving not defined for this type");
    }

    void loadFromPref() {
        using engine::PreferenceStore;
        // With no stored value the initial one stands, and the constructor then saves it.
        if (!PreferenceStore::HasKey(savedKey)) return;
        if constexpr (std::is_same_v<T, bool>) localValue = PreferenceStore::GetInt(savedKey, localValue ? 1 : 0) != 0;
        else if constexpr (std::is_same_v<T, int>) localValue = PreferenceStore::GetInt(savedKey, localValue);
        else if constexpr (std::is_same_v<T, float>) localValue = PreferenceStore::GetFloat(savedKey, localValue);
        else if constexpr (std::is_same_v<T, std::string>) localValue = PreferenceStore::GetString(savedKey, localValue);
        else if constexpr (std::is_same_v<T, DateTime>) {
            const std::string text = PreferenceStore::GetString(savedKey, "");
            std::int64_t ticks = 0;
            // from_chars stops at the first character that does not fit, so success alone is not
            // enough: "12x" parses as 12 with end at the x, and the check on end rejects it.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
            // Text that is not a tick count keeps the initial value rather than a made-up date.
            if (error == std::errc() && end == text.data() + text.size() && !text.empty()) localValue.ticks = ticks;
            else engine::Log::Error("Pref value of " + savedKey + " is not a date-time: '" + text + "'");
        } else engine::Log::Error("Pref loading not defined for this type");
    }

    SettingTypes type;
    std::string savedKey;
    T localValue;
};

}  // namespace BrivelSDK
