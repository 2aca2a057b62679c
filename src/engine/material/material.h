#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/data_asset.h"
#include "engine/math/color.h"

namespace engine {

// Named float and colour properties for a renderer. Copying makes an independent material,
// so one object can change its own without touching others that share the original.
class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(std::string materialName) { name = std::move(materialName); }
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string shader = "Standard";
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    // 0 for a property it does not have.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
    // White for a property it does not have.
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
