#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/saved_data/date_time.h"

namespace com::velmor::core {

// The framework's shared enumerations are gathered under one name; each lives beside its user.
namespace CoreEnums {
// Chosen from the static type of a saved value; the numbers are never stored.
enum class DataTypeForSavingData {
    DATA_TYPE_BOOL = 0,
    DATA_TYPE_INT = 1,
    DATA_TYPE_FLOAT = 2,
    DATA_TYPE_DOUBLE = 3,
    DATA_TYPE_STRING = 4,
    DATA_TYPE_DATETIME = 5,
    UNDEFINED = 6,
};
}  // namespace CoreEnums

// Compared in this order, so the first match wins.
template <class T>
constexpr CoreEnums::DataTypeForSavingData DataTypeForSavingDataOf() {
    using E = CoreEnums::DataTypeForSavingData;
    if constexpr (std::is_same_v<T, bool>) return E::DATA_TYPE_BOOL;
    else if constexpr (std::is_same_v<T, std::int32_t>) return E::DATA_TYPE_INT;
    else if constexpr (std::is_same_v<T, float>) return E::DATA_TYPE_FLOAT;
    else if constexpr (std::is_same_v<T, double>) return E::DATA_TYPE_DOUBLE;
    else if constexpr (std::is_same_v<T, std::string>) return E::DATA_TYPE_STRING;
    else if constexpr (std::is_same_v<T, DateTime>) return E::DATA_TYPE_DATETIME;
    else return E::UNDEFINED;
}

}  // namespace com::velmor::core
