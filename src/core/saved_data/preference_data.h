#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "core/saved_data/base_data_class.h"
#include "core/saved_data/stored_text_forms.h"
#include "engine/prefs/preference_store.h"

namespace com::velmor::core {

namespace detail {
double ReadStoredNumber(const std::string& key);
DateTime ReadStoredDateTime(const std::string& key);
void LogUnconvertibleValue(const std::string& key);
}  // namespace detail

// A saved value kept in the preference store alone: every read goes to the store, so two objects
// with the same key share one value.
template <class T>
class PreferenceData : public BaseDataClass<T> {
    using E = CoreEnums::DataTypeForSavingData;
    using Store = engine::PreferenceStore;

public:
    PreferenceData(std::string key, T value, std::function<void(T)> OnValueChanged = {})
        : BaseDataClass<T>(std::move(key)) {
        if (Store::HasKey(this->_key)) this->AssigningDataType(value);  // what is stored stands
        else SetData(value);
        RegisterOnValueChangedEvent(std::move(OnValueChanged));
    }

    // Every listener, not only the new one, hears the current value at once.
    void RegisterOnValueChangedEvent(std::function<void(T)> OnValueChanged) {
        if (!OnValueChanged) return;
        this->AddOnValueChangedListener(std::move(OnValueChanged));
        this->InvokeOnValueChangedEvent(GetData());
    }

    // Listeners hear every call, also one that stores the value already there.
    void SetData(T value) {
        if (!this->AssigningDataType(value)) return;
        Write(value);
        this->InvokeOnValueChangedEvent(value);
    }

    T GetData() const {
        const std::string& key = this->_key;
        switch (this->_dataType) {
            case E::DATA_TYPE_BOOL: return Convert(Store::GetInt(key, 0) == 1);
            case E::DATA_TYPE_INT: return Convert(Store::GetInt(key, 0));
            case E::DATA_TYPE_FLOAT: return Convert(Store::GetFloat(key, 0.f));
            case E::DATA_TYPE_DOUBLE: return Convert(detail::ReadStoredNumber(key));
            case E::DATA_TYPE_STRING: return Convert(Store::GetString(key, ""));
            case E::DATA_TYPE_DATETIME: return Convert(detail::ReadStoredDateTime(key));
            case E::UNDEFINED: break;
        }
        return Convert(Store::GetInt(key, 0));
    }

private:
    void Write(const T& value) {
        const std::string& key = this->_key;
        if constexpr (std::is_same_v<T, bool>) Store::SetInt(key, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, std::int32_t>) Store::SetInt(key, value);
        else if constexpr (std::is_same_v<T, float>) Store::SetFloat(key, value);
        else if constexpr (std::is_same_v<T, double>) Store::SetString(key, StoredTextForms::FormatNumber(value));
        else if constexpr (std::is_same_v<T, std::string>) Store::SetString(key, value);
        else if constexpr (std::is_same_v<T, DateTime>) Store::SetString(key, StoredTextForms::FormatDateTime(value));
    }

    // The raw slot value becomes a T; a T that no slot value converts to reads as its default.
    template <class Raw>
    T Convert(const Raw& raw) const {
        if constexpr (std::is_same_v<Raw, T>) {
            return raw;
        } else if constexpr (std::is_arithmetic_v<Raw> && std::is_constructible_v<T, Raw>) {
            return static_cast<T>(raw);
        } else {
            detail::LogUnconvertibleValue(this->_key);
            return T{};
        }
    }
};

}  // namespace com::velmor::core
