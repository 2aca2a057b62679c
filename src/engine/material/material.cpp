/*
 * Looks properties up in two separate name-keyed maps, so one name can hold a float and a colour
 * at once.
 */
#include "engine/material/material.h"

namespace engine {

// The base is default-constructed rather than copied, so this constructor carries over only the
// name from it.
Material::Material(const Material& other)
    : DataAsset(), shader(other.shader), floats_(other.floats_), colors_(other.colors_) {
    name = other.name;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.f;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::white();
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.find(property) != floats_.end() || colors_.find(property) != colors_.end();
}

}  // namespace engine
