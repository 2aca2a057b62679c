#pragma once
#include <utility>

#include "engine/core/data_asset.h"

namespace com::velmor::core {

// A designer asset holding one value that several components share by referencing it.
// `Self` is the concrete asset type, so that SetValue(other) takes only an asset of the same kind.
template <class T, class Self>
class VariableAsset : public engine::DataAsset {
public:
    T Value{};

    void SetValue(T value) { Value = std::move(value); }
    // Copies the other asset's current value; the two stay independent afterwards.
    void SetValue(const Self& other) { Value = other.Value; }
};

namespace detail {
// 32-bit addition wraps around, as the designers' tools expect, without undefined behaviour.
inline int AddChange(int value, int change) {
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(change));
}
template <class T>
T AddChange(const T& value, const T& change) {
    return value + change;
}
}  // namespace detail

// A variable whose value can also be changed by adding to it (text appends).
template <class T, class Self>
class ChangeableVariableAsset : public VariableAsset<T, Self> {
public:
    void ApplyChange(const T& change) { this->Value = detail::AddChange(this->Value, change); }
    void ApplyChange(const Self& other) { ApplyChange(other.Value); }
};

}  // namespace com::velmor::core
