#pragma once
#include <string>
#include <utility>

#include "engine/core/data_asset.h"

// A designer-named data asset used where a plain enumeration would need code changes.
class EnumAsset : public engine::DataAsset {
public:
    const std::string& Name() const { return _name; }

protected:
    explicit EnumAsset(std::string name = {}) : _name(std::move(name)) {}

private:
    std::string _name;
};
