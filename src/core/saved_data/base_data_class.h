#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "core/saved_data/data_type_for_saving_data.h"
#include "engine/core/action_list.h"

namespace com::velmor::core {

namespace detail {
void LogInvalidDataType(const std::string& valueText);

template <class T>
std::string ValueText(const T& value) {
    if constexpr (requires(std::ostream& os) { os << value; }) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return {};
    }
}
}  // namespace detail

// The key, the storage type derived from T and the change listeners of a saved value.
template <class T>
class BaseDataClass {
public:
    virtual ~BaseDataClass() = default;

    void InvokeOnValueChangedEvent(T value) { OnValueChangedEvent.Invoke(value); }

protected:
    BaseDataClass() = default;
    explicit BaseDataClass(std::string key) : _key(std::move(key)) {}

    // From the static type only: a value's run-time contents never change the slot it uses.
    bool AssigningDataType(const T& value) {
        _dataType = DataTypeForSavingDataOf<T>();
        if (_dataType != CoreEnums::DataTypeForSavingData::UNDEFINED) return true;
        detail::LogInvalidDataType(detail::ValueText(value));
        return false;
    }

    void AddOnValueChangedListener(std::function<void(T)> listener) { OnValueChangedEvent.Add(std::move(listener)); }

    std::string _key;
    CoreEnums::DataTypeForSavingData _dataType = CoreEnums::DataTypeForSavingData::UNDEFINED;

private:
    engine::ActionList<T> OnValueChangedEvent;
};

}  // namespace com::velmor::core
