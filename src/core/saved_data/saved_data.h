#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/saved_data/binary_data.h"
#include "core/saved_data/preference_data.h"
#include "engine/core/statics.h"

namespace com::velmor::core {

// A typed value under a preference key that survives restarts. A key that is absent receives
// `value` at once; a stored one is kept. `OnValueChanged` hears the current value before the
// constructor returns and every SetData after.
template <class T>
class SavedData {
public:
    SavedData(std::string key, T value = T{}, std::function<void(T)> OnValueChanged = {}) {
        RememberKey(key);
        _preferenceData = std::make_unique<PreferenceData<T>>(std::move(key), std::move(value),
                                                              std::move(OnValueChanged));
    }

    void SetData(T value) { _preferenceData->SetData(std::move(value)); }
    T GetData() const { return _preferenceData->GetData(); }

    // Every key a SavedData<T> was made with in this process.
    static const std::vector<std::string>& ListOfKeys() { return _listOfKeys; }

private:
    static void RememberKey(const std::string& key) {
        // Registered on first use, since a template's statics have no single file to live in.
        static const engine::detail::StaticResetRegistrar reset([] { _listOfKeys.clear(); });
        if (std::find(_listOfKeys.begin(), _listOfKeys.end(), key) == _listOfKeys.end()) _listOfKeys.push_back(key);
    }

    inline static std::vector<std::string> _listOfKeys;
    std::unique_ptr<PreferenceData<T>> _preferenceData;
    BinaryData<T>* _binaryData = nullptr;
};

}  // namespace com::velmor::core
