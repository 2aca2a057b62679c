#pragma once
#include <string>
#include <vector>

#include "core/saved_data/base_data_class.h"

namespace com::velmor::core {

// A second backend for saved values, reserved: it has no operations and nothing creates one.
template <class T>
class BinaryData : public BaseDataClass<T> {
protected:
    inline static std::vector<std::string> _listOfKeys;
    int _indexOnBinaryDataWrapper = 0;
    T _intializedValue{};
};

}  // namespace com::velmor::core
