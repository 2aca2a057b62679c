#pragma once
#include <string>
#include <vector>

#include "engine/prefs/preference_backend.h"
#include "engine/prefs/sqlite_preference_backend.h"

namespace engine {

// Static facade over the current engine's store. A value read as another type than it was
// written returns the caller's default.
struct PreferenceStore {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // What the player should be told about their saved progress since the last call.
    static std::vector<std::string> TakePlayerNotices();
};

}  // namespace engine
