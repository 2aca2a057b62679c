/*
 * Forwards each static call to the preference store of the current engine, which is looked up anew
 * every time, so an engine must be current. Setters store the value under its own C++ type, and
 * the typed getters share one template that checks for that type.
 */
#include "engine/prefs/preference_store.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
PreferenceBackend& Store() { return Engine::Current().preferences(); }
template <class T>
T Get(const std::string& key, T def) {
    const PreferenceValue* v = Store().Find(key);
    if (!v) return def;
    // No conversion takes place: after SetInt("volume", 3), GetFloat("volume", 0.5f) returns 0.5,
    // although HasKey is true.
    const T* t = std::get_if<T>(v);
    return t ? *t : def;
}
}  // namespace

int PreferenceStore::GetInt(const std::string& key, int d) { return Get<int>(key, d); }
float PreferenceStore::GetFloat(const std::string& key, float d) { return Get<float>(key, d); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& d) { return Get<std::string>(key, d); }
void PreferenceStore::SetInt(const std::string& key, int v) { Store().Set(key, v); }
void PreferenceStore::SetFloat(const std::string& key, float v) { Store().Set(key, v); }
void PreferenceStore::SetString(const std::string& key, const std::string& v) { Store().Set(key, v); }
bool PreferenceStore::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }
void PreferenceStore::DeleteKey(const std::string& key) { Store().Delete(key); }
void PreferenceStore::DeleteAll() { Store().DeleteAll(); }
void PreferenceStore::Save() { Store().Flush(); }
std::vector<std::string> PreferenceStore::TakePlayerNotices() { return Store().TakePlayerNotices(); }

}  // namespace engine
